// What the clean-ups of the record readers (the hooks of L_n) need from the
// program that reads: settings the program holds, not the record.
#pragma once

#include <string>

namespace qira::archives {

struct LayoutContext {
    // The VAT chargeability a document header with a blank one takes:
    // "I" immediate, "D" deferred, "S" split payment (the company's e-invoice
    // setting).
    std::string default_vat_chargeability = "I";
};

}  // namespace qira::archives
