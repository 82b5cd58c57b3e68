// The texts ruledesk builds from a code record: its row in the code list
// and its explanation as written into the print file.
#pragma once

#include <string>

#include "archives/layouts.h"

namespace qira::ruledesk {

// The code, then the first two characters of the first 15 required and of
// the first 19 admitted entries, each with a blank, between vertical lines,
// and the record number k with "####" and two blanks.
std::string code_list_row(const archives::Codope& code, long k);
// The title line of the code list.
std::string code_list_title();

// "Codice Operazione: " and the code; 100 dashes and "OBBLIGATORI"; the
// explanation line of every required entry above 0; an empty line; 100
// dashes and "FACOLTATIVI"; the lines of the admitted entries. Lines end in
// CR LF.
std::string explanation_text(const archives::Codope& code);

}  // namespace qira::ruledesk
