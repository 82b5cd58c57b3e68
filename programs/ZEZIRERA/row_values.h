// The values a row proposes: a weight as a text that fits its field, and
// the automatic lot (the article's lot prefix and the day of the year).
#pragma once

#include <string>
#include <string_view>

namespace qira::zezirera {

// `kg` as number text of at most `width` characters: with the leading
// blank the suite writes when it fits, else without it, else with fewer
// decimals; empty when even the whole kilograms do not fit.
std::string weight_text(float kg, size_t width);

// The day of the year of a DDMMYY date, 1 for 1 January.
int day_of_year(std::string_view ddmmyy);

// The lot prefix without surrounding blanks (NULs read as blanks) followed
// by the work date's day of the year, without leading blank or zeros.
std::string automatic_lot(std::string_view prefix, std::string_view work_date);

}  // namespace qira::zezirera
