// The amount still due on an instalment and the total paid on it are worked
// out on reading.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_38(Scaatt& fields, const LayoutContext&) {
    float still_due = fields.inst_amount.value;
    float total_paid = 0;
    for (const Num& paid : fields.inst_paid) {
        still_due -= paid.value;
        total_paid += paid.value;
    }
    fields.inst_still_due = still_due;
    fields.inst_total_paid = total_paid;
}

}  // namespace qira::archives
