// What a code field (a customer, a consignee, a carrier) was left with:
// F8 or F9 open the pick list, otherwise the digits typed are the code.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace qira::zezirera {

// Only digits, or nothing at all.
bool digits_only(std::string_view text);

struct CodeAnswer {
    std::optional<long> code;  // none: the field is edited again
    bool refused = false;      // the typed text is no code the field takes: beep
};

// After F8 or F9 the record `pick` chooses, none when the list was left;
// otherwise the digits typed, blank for 0, refused when they are anything
// else or the code lies outside `low` to `high`.
CodeAnswer code_answer(int exit, std::string_view typed, long low, long high, const std::function<long()>& pick);

}  // namespace qira::zezirera
