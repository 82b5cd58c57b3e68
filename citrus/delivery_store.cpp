/*
 * Numbers and writes citrus deliveries while other terminals may be saving too. The three
 * functions that write deliveries or their count take the lock on INDAGR record 1 before they read
 * anything and keep it in scope until they return. Under that lock the count is read from disk,
 * the deliveries file is reopened if it was replaced, and only then are records packed into the
 * slot's buffer and put. The receipt counter lives in another record, INDFAT 1, and a new delivery
 * changes it through change_field while the count's lock is still held.
 */
#include "citrus/delivery_store.h"

#include <algorithm>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::citrus {

namespace {

constexpr std::string_view count_field = "deliveries";

long stored_number(std::string_view text) { return archives::whole(archives::nul_to_blank(text)); }

}  // namespace

std::string_view receipt_counter_field(int type) {
    switch (type) {
        case 1: return "citrus_receipt_1";
        case 2: return "citrus_receipt_2";
        case 3: return "citrus_receipt_3";
        default: return {};
    }
}

// Read without a lock, so the number is only a suggestion: a stored 41 gives "42", and another
// terminal may use 42 first. save_new_delivery settles it against the counter as it stands at the
// save.
std::string propose_receipt(archives::Archive& archive, int type) {
    const std::string_view name = receipt_counter_field(type);
    if (name.empty()) return {};
    const archives::FieldLayout& f = archives::field_layout(archives::Indfat_slot, name);
    archive.get(archives::Indfat_slot, 1);
    return std::to_string(stored_number(archive.buffer(archives::Indfat_slot).text(f.offset, f.width)) + 1);
}

SavedDelivery save_new_delivery(archives::Archive& archive, archives::Movagr delivery,
                                const std::string& proposed_receipt) {
    archives::DataFile& counts = archive.file(archives::Indagr_slot);
    const archives::FieldLayout& count = archives::field_layout(archives::Indagr_slot, count_field);
    const auto held = counts.hold_lock(1);
    archive.get(archives::Indagr_slot, 1);
    // A negative stored count is taken as 0, so the first number given is 1.
    const long stored = std::max(0L, stored_number(archive.buffer(archives::Indagr_slot).text(count.offset, count.width)));
    if (stored >= kMostDeliveries) throw DeliveryRefused("Numero massimo conferimenti raggiunto");

    SavedDelivery saved;
    saved.number = stored + 1;
    saved.receipt = archives::trim(delivery.receipt_number);
    const std::string_view receipt_field = receipt_counter_field(static_cast<int>(archives::whole(delivery.delivery_type.value)));
    if (!receipt_field.empty()) {
        const std::string proposal = archives::trim(proposed_receipt);
        // An untouched proposal follows the counter: proposed "120" with the counter now at 125 is
        // saved as 126, while a counter still at 119 gives 120 again. A number the user typed over
        // the proposal is kept. The limit is tested inside the callback, before the delivery or
        // the count is written.
        archives::change_field(archive, archives::Indfat_slot, 1, receipt_field, [&](std::string_view counter) {
            if (!proposal.empty() && saved.receipt == proposal) {
                const long next = stored_number(counter) + 1;
                if (next > kMostDeliveries) throw DeliveryRefused("Numero massimo bollette raggiunto");
                saved.receipt = std::to_string(next);
            }
            return saved.receipt;
        });
        delivery.receipt_number = saved.receipt;
    }

    archive.reopen_if_replaced(archives::Movagr_slot);
    archives::W_302(delivery, archive.buffer(archives::Movagr_slot));
    // The delivery goes in before the count: if this put fails, the count does not yet cover a
    // record that was never written.
    archive.put(archives::Movagr_slot, saved.number);
    archive.get(archives::Indagr_slot, 1);
    archive.buffer(archives::Indagr_slot).set_text(count.offset, count.width, std::to_string(saved.number));
    archive.put(archives::Indagr_slot, 1);
    return saved;
}

void save_changed_delivery(archives::Archive& archive, long number, const archives::Movagr& delivery,
                           const archives::Record& as_opened) {
    const auto held = archive.file(archives::Indagr_slot).hold_lock(1);
    archive.reopen_if_replaced(archives::Movagr_slot);
    archive.get(archives::Movagr_slot, number);
    // The whole record is compared, so a change to any byte since it was opened refuses the save.
    // The lock spans the comparison and the put, so no other save through these functions can come
    // between.
    if (archive.buffer(archives::Movagr_slot).bytes() != as_opened.bytes())
        throw DeliveryRefused("Conferimento cambiato da un altro terminale: non salvato");
    archives::W_302(delivery, archive.buffer(archives::Movagr_slot));
    archive.put(archives::Movagr_slot, number);
}

void reset_delivery_count(archives::Archive& archive, long count, bool empty_above) {
    const archives::FieldLayout& field = archives::field_layout(archives::Indagr_slot, count_field);
    const auto held = archive.file(archives::Indagr_slot).hold_lock(1);
    archive.get(archives::Indagr_slot, 1);
    const long stored = std::max(0L, stored_number(archive.buffer(archives::Indagr_slot).text(field.offset, field.width)));
    if (empty_above) {
        archive.reopen_if_replaced(archives::Movagr_slot);
        // With 10 stored and a count of 7, records 8, 9 and 10 are overwritten with an empty
        // delivery; a count at or above the stored one empties nothing. The count is lowered only
        // afterwards, so an interrupted pass still has the old count to start again from.
        for (long k = count + 1; k <= stored; ++k) {
            archives::W_302(archives::Movagr{}, archive.buffer(archives::Movagr_slot));
            archive.put(archives::Movagr_slot, k);
        }
    }
    archive.get(archives::Indagr_slot, 1);
    archive.buffer(archives::Indagr_slot).set_text(field.offset, field.width, std::to_string(count));
    archive.put(archives::Indagr_slot, 1);
}

}  // namespace qira::citrus
