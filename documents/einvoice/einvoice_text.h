// The texts and numbers of the e-invoice as the schema takes them: code
// page 437 text turned into UTF-8 within Latin-1 (other letters become
// their nearest Latin-1 letter or "?", control characters are dropped) and
// escaped, amounts and quantities with as many integer digits as the value
// needs, dates checked for the calendar.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qira::documents::einvoice {

// Code page 437 bytes as the UTF-8 character data of an element: Latin-1
// only, no control characters, "&", "<" and ">" as references.
std::string xml_text(std::string_view cp437);

// The same text as the Latin-1 characters it becomes, one byte each (for
// length checks before writing).
std::string latin1_text(std::string_view cp437);

// Latin-1 text (one byte a character) as UTF-8 character data, escaped.
std::string escaped(std::string_view latin1);

// Whether every byte is printable Basic Latin (the schema's plain string
// types: numbers, codes).
bool basic_latin(std::string_view text);

// Two capital letters (a province, a nation).
bool two_capitals(std::string_view text);

// Upper case of Basic Latin letters.
std::string upper(std::string_view text);

// A number with `decimals` decimals and as many integer digits as it needs
// (point, no grouping); none when it needs more than `max_integer_digits`.
// The float form rounds as the printed invoice does (from the value's 7
// significant digits).
std::optional<std::string> decimal_text(float value, int decimals, int max_integer_digits = 11);
std::optional<std::string> decimal_text(double value, int decimals, int max_integer_digits = 11);

// "YYYY-MM-DD" of a date that exists, from day, month and four-digit year;
// none for an impossible date (a 29 February of a common year).
std::optional<std::string> iso_date(int day, int month, int year);
// Whether `text` is "YYYY-MM-DD" of a date that exists.
bool valid_iso_date(std::string_view text);

}  // namespace qira::documents::einvoice
