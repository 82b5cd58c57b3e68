// The e-invoice codes the print dialog offers and the e-invoice writer puts
// in the file: the pick lists of document types, payment conditions and
// payment modes (RICTIP, RICCON, RICMOD over RICEX), which codes the official
// schema accepts, and the codes a document type or a party prescribes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"

namespace qira::documents {

// document_type is the print dialog's short list; all_document_types the
// company settings' list of every type; pension_fund the settings' RICPRE.
enum class CodeList { document_type, payment_condition, payment_method, tax_regime, all_document_types, pension_fund };

// The list's title and rows ("TD01 Fattura" ...), in the order shown; code
// page 437 text. Each row starts with its four-character code.
std::string code_list_title(CodeList list);
std::vector<std::string> code_list_rows(CodeList list);

// RICEX on one list: the 1-based index of the chosen row, or -1 on ESC.
int RICEX(console::Console& console, CodeList list);
inline int RICTIP(console::Console& c) { return RICEX(c, CodeList::document_type); }
inline int RICCON(console::Console& c) { return RICEX(c, CodeList::payment_condition); }
inline int RICMOD(console::Console& c) { return RICEX(c, CodeList::payment_method); }
inline int RICREG(console::Console& c) { return RICEX(c, CodeList::tax_regime); }
inline int RICPRE(console::Console& c) { return RICEX(c, CodeList::pension_fund); }

// Whether the schema takes `code` for the field of `list` (TD01-TD06 and
// TD16-TD28; TP01-TP03; MP01-MP23; RF01, RF02 and RF04-RF19). The lists
// show fewer codes than these; the others are typed by hand.
bool valid_code(CodeList list, std::string_view code);

// The TipoDocumento a document type prescribes ("FT" gives "TD01" ...), or
// an empty text when the type leaves the current code as it is.
std::string document_type_code(std::string_view doc_type);

// TipoRitenuta from the party's withholding flag: "RT02" for "X", else "RT01".
std::string withholding_type(char party_flag);

}  // namespace qira::documents
