/*
 * Fills the whole table from one prepared blank slot and computes a line's VAT rate, 22 plus 50
 * hundredths giving 22.5.
 */
#include "documents/line_table.h"

#include "archives/numtext.h"

namespace qira::documents {

void clear_line_table(LineTable& lines) {
    LineSlot blank;
    blank.fattur.line_description.assign(1, ' ');
    lines.fill(blank);
}

float line_vat_rate(const LineSlot& slot) {
    return archives::read_single(slot.fattur.line_vat_code) +
           slot.fattur.line_vat_decimals.value / 100.0f;
}

}  // namespace qira::documents
