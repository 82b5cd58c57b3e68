// The 49 fields of an upload movement record as the operation-code rules
// name them: one explanation line per field number.
#pragma once

#include <string>
#include <string_view>

namespace qira::oilregister {

// The line of field n (1 to 49): the number left-aligned in two characters,
// a blank and the explanation, blank-padded to 78 characters; 78 blanks for
// any other n.
std::string field_explanation_line(long n);
// The explanation alone as it is shown beside a list entry: characters 4
// to 53 of the line (50 characters).
std::string field_explanation(long n);

}  // namespace qira::oilregister
