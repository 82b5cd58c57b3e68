// Dotted texts of the land register: a six-character text in three groups
// of two joined by points (a surface typed hhaacc, a date DDMMYY), and a
// surface in square metres as hh.aa.cc (hhh.aa.cc from 100 hectares).
#pragma once

#include <string>
#include <string_view>

namespace qira::citrus {

// Characters 1-2, ".", 3-4, ".", 5-6; those past the sixth are dropped, a
// shorter text gives shorter groups ("" gives "..").
std::string DATPUN(std::string_view text);

// The square metres as whole digits (never an exponent form), at least six,
// then dotted as hh.aa.cc or, with seven digits, hhh.aa.cc; more digits are
// given bare. A negative, infinite or not-a-number value counts as 0.
std::string SUPPUN(double square_metres);

// A surface text read as square metres: its digits with the points taken
// out; anything else that is not a digit counts as nothing.
double square_metres(std::string_view surface);

}  // namespace qira::citrus
