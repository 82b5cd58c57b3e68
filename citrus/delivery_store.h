// Saving a citrus delivery while other terminals save theirs and one may
// compact the season. The delivery number and the receipt number are taken
// at the save, under the locks of their counters, never from a copy read
// at start; every save holds the lock of the delivery count (INDAGR record
// 1), which the compaction holds for its whole pass, and writes into the
// deliveries file at its path even when a compaction replaced it.
#pragma once

#include <stdexcept>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::citrus {

// A save that could not be made; nothing was written. The text is the
// user's message.
struct DeliveryRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The highest delivery number the 5-character count can hold.
inline constexpr long kMostDeliveries = 99999;

// The receipt counter field of delivery type 1 to 3 (INDFAT record 1);
// empty for another type.
std::string_view receipt_counter_field(int type);
// The receipt number proposed for a new delivery of `type`: the stored
// counter plus 1, as text without blanks; empty for another type.
std::string propose_receipt(archives::Archive& archive, int type);

struct SavedDelivery {
    long number = 0;      // the delivery's number as written
    std::string receipt;  // its receipt number as written
};

// A new delivery: under the count's lock the number is the stored count
// plus 1; the receipt number, when it is still `proposed_receipt` and the
// counter moved on meanwhile, becomes the counter plus 1; the receipt
// counter becomes the receipt number, the delivery is written and the count
// becomes its number. Throws DeliveryRefused when the count is full.
// Slots 11, 301 and 302 must be open.
SavedDelivery save_new_delivery(archives::Archive& archive, archives::Movagr delivery,
                                const std::string& proposed_receipt);

// A changed delivery `number`: written only when the record on disk is
// still `as_opened`; throws DeliveryRefused otherwise.
void save_changed_delivery(archives::Archive& archive, long number, const archives::Movagr& delivery,
                           const archives::Record& as_opened);

// The delivery count set to `count` under its lock; with `empty_above` the
// deliveries from count + 1 to the stored count are emptied first.
void reset_delivery_count(archives::Archive& archive, long count, bool empty_above);

}  // namespace qira::citrus
