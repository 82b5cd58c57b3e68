// Number text: the decimal text in which every number is stored in a record
// field, and how it is read back.
#pragma once

#include <string>
#include <string_view>

namespace qira::archives {

struct Num;   // a numeric field (archives/layouts.h)
struct NumD;  // a numeric field held in double precision

// Reads a number text: leading blanks skipped, optional sign, digits, one
// ".", digits, optional exponent; reading stops at the first character it
// cannot take. Empty, blank or NUL text reads 0.
double read_number(std::string_view text);
// The same, held in single precision as the programs hold their numbers.
float read_single(std::string_view text);
// The reading without the quick way read_number and read_single take for
// plain numbers (a sign, up to seven digits before and after the point):
// what they must agree with to the bit.
double read_number_in_full(std::string_view text);

// The whole number a number text holds: read_number cut toward zero; one
// beyond any count (1E15 or more, or not a number) reads 0. A plain run of
// digits between blanks (most counters and codes) is read without the full
// reader.
long whole(std::string_view text);
// A number held (a field's value, a figure read from outside) cut toward
// zero to a whole number, with the same guard: 1E15 or more, infinite or
// not a number gives 0. Every such conversion goes through here, as a bare
// cast of a value out of range is undefined.
long whole(double value);

// Whether a text is a plain decimal number as a user or a partner's file
// writes it: an optional sign, digits, at most one point, at least one
// digit; no blanks, no exponent, nothing else. Figures from outside are
// checked with it before they are read.
bool plain_decimal(std::string_view text);

// Writes a single-precision value with at most 7 significant digits (".5",
// "-2.25", "3", "1.234568E+7"). The fixed form is kept while all the digits
// it needs fit in 7 places (integer digits, or the zeros after the point
// plus the significant digits); otherwise the exponent form is written:
// ".0000001" but "1.5E-7", ".1234567" but "1.234567E-2".
// Infinities and NaN are written as "0".
std::string number_text(float value);
// Writes a double-precision value with at most 15 significant digits.
std::string number_text_double(double value);
// A numeric field holding `value`, its text as number_text writes it.
Num number_field(float value);
NumD number_field_double(double value);
// The form with one leading blank in front of a non-negative value, kept by
// the few fields whose writers store it so.
std::string number_text_blank(float value);
std::string number_text_double_blank(double value);

// A number text rounded to 2 decimals (halves to even) and written without a
// leading blank, padded on the left with "0" to `width` ("7", 3 -> "007";
// "12.5", 5 -> "012.5"). A longer text is kept whole; a negative value keeps
// its "-" in front of the zeros.
std::string ZERSIN(std::string_view number, int width);

}  // namespace qira::archives
