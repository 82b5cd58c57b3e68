// The print forms and the soft font the suite is delivered with, each drawn
// from the layout that prints over it: the document background FATTURA.PDF
// (layout model 1 of docdesk and batchbill), the citrus delivery receipt
// BUONOC.PDF, the pomace load bill BOLSAN.PDF, the pallet form ZEZIRERA.PDF,
// the plant passport PASS.PDF, and fon612.prn, the soft font (number 612)
// that the receipt, the load bill and the pallet form send first.
#pragma once

#include <string>
#include <vector>

#include "data/forms/form_drawing.h"

namespace qira::forms {

FormDrawing invoice_form();
FormDrawing receipt_form();
FormDrawing load_bill_form();
FormDrawing pallet_form();
FormDrawing passport_form();
std::string soft_font();

struct DeliveredFile {
    std::string name;
    std::string bytes;
};
// Every file above, by the name the programs look for.
std::vector<DeliveredFile> delivered_files();

}  // namespace qira::forms
