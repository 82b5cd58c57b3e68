// The pomace program's counters and running totals that several terminals
// change: each goes through archives/counters (re-read under the record's
// lock, only its own field changed).
#pragma once

#include <optional>
#include <string_view>

#include "archives/archive.h"

namespace qira::deror {

// The movement count (INMS record 1) as stored now.
long movement_count(archives::Archive& archive);

// The highest movement code the five-character code field can hold.
inline constexpr long max_movement_code = 99999;

// The shared operation progressive (INDFAT record 1) raised by one; none,
// and nothing written, when the next value would not fit a movement code.
std::optional<long> take_progressive(archives::Archive& archive);

// The last load-bill number (PARS record 1) becomes the larger of the
// stored one and `used`; returns what it holds afterwards.
long raise_last_bill_number(archives::Archive& archive, long used);

// Adds `amount` to the supplier's debit total (FORNIT), kept in cents.
void add_to_debit(archives::Archive& archive, long supplier, double amount);

// Entry `index` (from 0) of a repeated field of record k set to `text`,
// under the record's lock; the other entries stay as stored.
void store_entry(archives::Archive& archive, int slot, long k, std::string_view name, int index,
                 std::string_view text);

// The value of the leading digits of a bill number ("42/A" is 42).
long bill_number_value(std::string_view bill_number);

}  // namespace qira::deror
