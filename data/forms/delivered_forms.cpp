#include "data/forms/delivered_forms.h"

namespace qira::forms {

// A soft font download of font number 612 as a PCL printer takes it: the
// fixed-pitch Courier selected, given the number 612 (ESC *c612D) and kept
// as a font of that number (ESC *c6F copies the current font, ESC *c5F
// makes it permanent), so that the layouts' ESC ( 612 X selects it.
std::string soft_font() {
    const std::string esc(1, '\x1B');
    return esc + "(s0p10h12v0s0b3T" + esc + "*c612D" + esc + "*c6F" + esc + "*c5F";
}

std::vector<DeliveredFile> delivered_files() {
    return {{"FATTURA.PDF", invoice_form().pdf()}, {"BUONOC.PDF", receipt_form().pdf()},
            {"BOLSAN.PDF", load_bill_form().pdf()}, {"ZEZIRERA.PDF", pallet_form().pdf()},
            {"PASS.PDF", passport_form().pdf()},     {"fon612.prn", soft_font()}};
}

}  // namespace qira::forms
