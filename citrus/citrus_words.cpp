/*
 * Turns a program's start words into a struct and back into a list, both in the same fixed order,
 * so one program's output list can be read by the next.
 */
#include "citrus/citrus_words.h"

#include <algorithm>

#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::citrus {

namespace {

std::string word(const std::vector<std::string>& args, size_t k) {
    return k < args.size() ? archives::trim(args[k]) : std::string();
}

// The length test also rejects an empty word, which std::all_of alone would accept.
bool all_of(std::string_view text, size_t length, bool (*fits)(char)) {
    return text.size() == length && std::all_of(text.begin(), text.end(), fits);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_code_char(char c) { return is_digit(c) || (c >= 'A' && c <= 'Z'); }

}  // namespace

CitrusWords read_citrus_words(const std::vector<std::string>& args, std::string_view default_year,
                              std::string_view default_company) {
    CitrusWords w;
    const std::string year = word(args, 0);
    // A lone "7" is too short and gives way to the default, which is taken as given, so callers
    // must pass two characters.
    w.year_code = all_of(year, 2, is_digit) && year != "00" ? year : std::string(default_year);
    const std::string company = word(args, 1);
    w.company_code = all_of(company, 3, is_code_char) ? company : std::string(default_company);
    w.function = archives::whole(word(args, 2));
    w.sub_mode = archives::whole(word(args, 3));
    return w;
}

// Function and sub-mode come from the parameters; the ones held in `words` are ignored.
std::vector<std::string> citrus_arguments(const CitrusWords& words, long function, long sub_mode) {
    return {words.year_code, words.company_code, std::to_string(function), std::to_string(sub_mode)};
}

}  // namespace qira::citrus
