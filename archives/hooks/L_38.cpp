// An instalment read with NUL bytes shows blanks in its numbers too, like in
// its texts (the carried tail excepted); the amount still due and the total
// paid are worked out on reading.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_38(Scaatt& fields, const LayoutContext&) {
    for (Num* number : {&fields.inst_party, &fields.inst_amount, &fields.inst_payment})
        number->text = nul_to_blank(number->text);
    float still_due = fields.inst_amount.value;
    float total_paid = 0;
    for (Num& paid : fields.inst_paid) {
        paid.text = nul_to_blank(paid.text);
        still_due -= paid.value;
        total_paid += paid.value;
    }
    fields.inst_still_due = still_due;
    fields.inst_total_paid = total_paid;
}

}  // namespace qira::archives
