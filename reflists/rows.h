// The rows of the reference lists exactly as they are shown and as the
// callers read them back (code page 437 text, with the few Windows-1252
// bytes that the stored texts have always held). Each table is indexed
// from 1; slot 0 stays empty.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace qira::reflists {

// 247 rows of 45: the name in 43 characters, the two-letter code.
std::vector<std::string> nation_rows();
// 196 rows of 99: Italian and English names in 95 characters, the
// four-digit code.
std::vector<std::string> foreign_country_rows();
// 125 rows: the code in 4 characters, the kind of movement to character
// 27, the description, blanks to 116; three rows are group headings.
std::vector<std::string> operation_code_rows();
// The 3-character codes of the code rows at indexes 1 to 122, in row
// order; indexes 0 and 123 to 125 stay empty.
std::array<std::string, 126> operation_codes();
// 14 rows of 89: two-digit number, the code in 5 characters, the text.
std::vector<std::string> macro_area_rows();
// The same 14 rows as the reminder window shows them: the number without
// its leading zero in 3 characters, row 11 with its full text, no padding.
std::vector<std::string> macro_area_reminder_rows();
// 111 rows of 62: the 23 specific origins (number and code in 4 characters
// each, the name), then the 88 protected designations ("-" in place of
// the code).
std::vector<std::string> specific_origin_rows();
// The 23 specific origins as the reminder window shows them, unpadded.
std::vector<std::string> specific_origin_reminder_rows();

}  // namespace qira::reflists
