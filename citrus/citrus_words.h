// The four words a citrus program is started with (year code, company
// code, function, sub-mode), read so that none of them can lead a file name
// out of the working folder: a year code counts only as two digits, a
// company code only as three of [0-9A-Z]; otherwise the defaults stay.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qira::citrus {

struct CitrusWords {
    std::string year_code;     // two characters
    std::string company_code;  // three characters
    long function = 0;         // word 3
    long sub_mode = 0;         // word 4
};

// Words 1 to 4 of `args`; a missing, empty or unfit word takes its default:
// the work date's year code, the terminal's company code, 0 and 0. A year
// code "00" counts as missing.
CitrusWords read_citrus_words(const std::vector<std::string>& args, std::string_view default_year,
                              std::string_view default_company);

// The words as the next citrus program is started with them.
std::vector<std::string> citrus_arguments(const CitrusWords& words, long function, long sub_mode);

}  // namespace qira::citrus
