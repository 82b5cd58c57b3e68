/*
 * Reads and changes the shared counters and totals, handling numbers as text in fixed fields of
 * archive records. Counter and total changes go through change_field, whose callback turns the
 * stored text into the new text, so each result is worked out from what is stored at that moment
 * and not from an earlier reading. Repeated entries are written by locked_update at a computed
 * offset.
 */
#include "programs/DEROR/shared_records.h"

#include <cctype>
#include <cmath>
#include <string>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

// Record 1 is fetched again on each call, so the count is not one remembered from earlier; a
// negative stored count is returned as 0.
long movement_count(Archive& archive) {
    archive.get(archives::Inms_slot, 1);
    const FieldLayout& f = field_layout(70, "pomace_movement_count");
    return std::max(0L, stock::whole(archive.buffer(archives::Inms_slot).text(f.offset, f.width)));
}

std::optional<long> take_progressive(Archive& archive) {
    std::optional<long> taken;
    change_field(archive, 11, 1, "absolute_index", [&](std::string_view stored) {
        const long next = std::max(0L, stock::whole(stored)) + 1;
        // Handing back the stored text leaves the field as it was, and `taken` stays empty: stored
        // 99998 gives 99999, but stored 99999 would give 100000 and yields none.
        if (next > max_movement_code) return std::string(stored);
        taken = next;
        return std::to_string(next);
    });
    return taken;
}

long raise_last_bill_number(Archive& archive, long used) {
    long held = 0;
    change_field(archive, 72, 1, "last_bill_number", [&](std::string_view stored) {
        // The larger number wins, so the counter never goes back: stored 120 with 118 used stays
        // 120.
        held = std::max(stock::whole(stored), used);
        return std::to_string(held);
    });
    return held;
}

void add_to_debit(Archive& archive, long supplier, double amount) {
    change_field(archive, 2, supplier, "party_turnover1", [&](std::string_view stored) {
        // Kept in cents: the field's ten places would otherwise cut the
        // digits a single-precision amount drags along.
        const double total = std::round((read_number(stored) + amount) * 100) / 100;
        // The blank takes the place of the minus sign when the total is not negative.
        return (total >= 0 ? " " : "") + number_text_double(total);
    });
}

void store_entry(Archive& archive, int slot, long k, std::string_view name, int index, std::string_view text) {
    const FieldLayout& f = field_layout(slot, name);
    // A stride of 0 means the entries follow one another directly: index 2 of a field 6 wide then
    // starts 12 characters after the first. The index is not checked here, so the caller must keep
    // it within the field's repeats.
    const size_t offset = f.offset + static_cast<size_t>(index) * (f.stride ? f.stride : f.width);
    if (!archive.is_open(slot)) archive.O(slot);
    archive.locked_update(slot, k, [&](Record& r) { r.set_text(offset, f.width, text); });
}

long bill_number_value(std::string_view bill_number) {
    long value = 0;
    size_t i = 0;
    while (i < bill_number.size() && bill_number[i] == ' ') ++i;
    // The bound stops the reading after nine significant digits, so the value stays below
    // 1000000000 and fits a 32-bit long. Text with no leading digit gives 0.
    for (; i < bill_number.size() && std::isdigit(static_cast<unsigned char>(bill_number[i])) && value < 100000000;
         ++i)
        value = value * 10 + (bill_number[i] - '0');
    return value;
}

}  // namespace qira::deror
