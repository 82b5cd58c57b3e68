/*
 * Turns the state a code field was left in into a code, a refusal or neither; picked and typed
 * codes pass the same range test.
 */
#include "programs/ZEZIRERA/code_field.h"

#include <algorithm>
#include <cctype>

#include "archives/numtext.h"

namespace qira::zezirera {

bool digits_only(std::string_view text) {
    // The cast matters: isdigit is undefined for a negative char, such as an accented letter can
    // be.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

CodeAnswer code_answer(int exit, std::string_view typed, long low, long high, const std::function<long()>& pick) {
    long code = 0;
    if (exit == 8 || exit == 9) {
        code = pick();
        // Leaving the list is no mistake, so `refused` stays false and nothing beeps.
        if (code < 1) return {};
    } else if (!digits_only(typed)) {
        return {.code = std::nullopt, .refused = true};
    } else if (!typed.empty()) {
        code = archives::whole(typed);
    }
    // A blank field arrives here as 0 and passes only if `low` allows 0.
    if (code < low || code > high) return {.code = std::nullopt, .refused = true};
    return {.code = code};
}

}  // namespace qira::zezirera
