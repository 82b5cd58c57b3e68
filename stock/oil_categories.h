// The registry's oil categories, 1 to 11, and "S" for seed oil: the table
// the tank program and the register program show and check against.
#pragma once

#include <string>
#include <string_view>

namespace qira::stock {

inline constexpr int oil_category_count = 11;

// The description of a stored category text (compared trimmed; a number 1
// to 11 or "S"), empty for any other.
std::string oil_category_description(std::string_view category);
// Line c (1 to 11) of the category window: the code padded to three
// characters, the abbreviation, a blank and the description, padded to 48.
std::string oil_category_line(int c);

}  // namespace qira::stock
