// Number text: the decimal text in which every number is stored in a record
// field, and how it is read back.
#pragma once

#include <string>
#include <string_view>

namespace qira::archives {

// Reads a number text: leading blanks skipped, optional sign, digits, one
// ".", digits, optional exponent; reading stops at the first character it
// cannot take. Empty, blank or NUL text reads 0.
double read_number(std::string_view text);
// The same, held in single precision as the programs hold their numbers.
float read_single(std::string_view text);

// Writes a single-precision value with at most 7 significant digits (".5",
// "-2.25", "3", "1.234568E+7").
std::string number_text(float value);
// Writes a double-precision value with at most 15 significant digits.
std::string number_text_double(double value);
// The form with one leading blank in front of a non-negative value, kept by
// the few fields whose writers store it so.
std::string number_text_blank(float value);

}  // namespace qira::archives
