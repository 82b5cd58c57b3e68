// The copy of the exemption reference that the e-invoice and the VAT summary
// print takes the line's text only while the copy is still blank.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_19(Fatdor& fields, const LayoutContext&) {
    if (trim(fields.line_exemption_ref_copy).empty()) fields.line_exemption_ref_copy = fields.line_exemption_ref;
}

}  // namespace qira::archives
