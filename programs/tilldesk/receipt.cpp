/*
 * Sums the amounts of a range of movements through the archive's own record buffer, which is left
 * holding the last movement read.
 */
#include "programs/tilldesk/receipt.h"

#include <algorithm>

#include "archives/counters.h"
#include "archives/numtext.h"

namespace qira::tilldesk {

float receipt_total(archives::Archive& archive, long first, long last) {
    static const archives::FieldLayout& amount = archives::field_layout(archives::Movban_slot, "sale_amount");
    float total = 0;
    // Movements count from 1, so a lower first is raised; a first beyond last gives 0.
    for (long n = std::max(1L, first); n <= last; ++n) {
        archive.get(archives::Movban_slot, n);
        total += archives::read_single(archive.buffer(archives::Movban_slot).text(amount.offset, amount.width));
    }
    return total;
}

}  // namespace qira::tilldesk
