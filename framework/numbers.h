// Numbers as the programs show and round them: digit masks, the rounding of
// line amounts to cents and the general rounding with halves to even, all in
// the single precision that the stored files depend on.
#pragma once

#include <string>
#include <string_view>

namespace qira::framework {

// Writes a value through a digit mask. The first number field of the mask
// is filled; every other character is copied unchanged. In the field:
//   "#"   one digit position, blank when the number is shorter;
//   "."   the decimal point, the value rounded to the decimals shown (a
//         decimal half rounds away from zero);
//   ","   between "#"s: thousands are grouped, and it is one position;
//   "*c"  in front: the leading positions are filled with c (two positions).
// A "-" takes one digit position. A number too wide for the field is written
// whole, with "%" in front ("###" and 12345 give "%12345").
// The float form rounds from the value's 7 significant digits, as the
// program holding it in single precision sees it (2.345f shows 2.35 with
// "#.##"); the double form from its 15.
std::string format_mask(std::string_view mask, double value);
std::string format_mask(std::string_view mask, float value);
std::string format_mask(std::string_view mask, int value);
// The float form appended to `out`, for the lists that build thousands of
// rows in one string.
void append_mask(std::string& out, std::string_view mask, float value);
// Through a print layout's mask, never cut: a value too wide for `mask`
// gets as many more digit places as it needs in place of the "%".
std::string whole_mask(std::string_view mask, float value);
std::string whole_mask(std::string_view mask, double value);
// A whole number from 0 that fits `width` places, right-aligned in them, as
// format_mask with a mask of `width` "#" shows it; appended to `out`, for
// the lists that build thousands of rows.
void append_whole(std::string& out, long value, size_t width);

// x rounded to n decimals with halves to even, in single precision: x * 10^n
// is taken in float, brought to the nearest whole number (ties to even, the
// default rounding mode) and divided back by 10^n in float.
float ROUND(float x, int n);
// The same in double precision, for the amounts held as doubles (the
// article's prices and costs).
double ROUND_DOUBLE(double x, int n);

// A line amount rounded to cents so that a third decimal 5 always rounds up:
// rounded to 3 decimals first; when that number text has 3 decimals ending
// in 5 and the 2-decimal rounding is not above it, 0.01 is added to the
// 2-decimal value. Stores the result back into `amount` and returns it.
float ARRCEN(float& amount);

}  // namespace qira::framework
