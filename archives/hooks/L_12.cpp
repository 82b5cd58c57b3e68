// A document header read with no VAT chargeability takes the program's default.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_12(Intfat& fields, const LayoutContext& context) {
    if (trim(fields.vat_chargeability).empty()) fields.vat_chargeability = context.default_vat_chargeability;
}

}  // namespace qira::archives
