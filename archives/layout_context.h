// What the clean-ups of the record readers (the hooks of L_n) need from the
// program that reads: settings the program holds, not the record.
#pragma once

#include <string>
#include <string_view>

namespace qira::archives {

struct LayoutContext {
    // The VAT chargeability a document header with a blank one takes:
    // "I" immediate, "D" deferred, "S" split payment (the company's e-invoice
    // setting).
    std::string default_vat_chargeability = "I";
    // The date sort number of a DDMMYY text (the programs pass
    // framework::DATNUM; the archives layer does not depend on the framework).
    // Readers that keep a sort number throw std::logic_error without it.
    float (*date_sort_number)(std::string_view ddmmyy) = nullptr;
};

}  // namespace qira::archives
