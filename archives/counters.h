// Counters and shared fields that several terminals change: each step
// re-reads the record under its fcntl lock, changes one field (found by name
// in the slot's layout, so no offset is typed twice) and writes the record
// back while still holding the lock. The other bytes go back as they were
// just read, so another program's counters in the same record are never
// rolled back.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "archives/amounts.h"
#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::archives {

// The field `name` of slot's layout; std::out_of_range when there is none.
const FieldLayout& field_layout(int slot, std::string_view name);

// Under the lock of record k of slot (opened when it is not): `change` gets
// the field's stored text (its full width; NUL bytes read as blanks) and
// returns the new one, which is written fitted to the width. Returns what
// was written. The slot's buffer is left holding the record as written. Of a
// repeated field, `index` (from 0) names the repeat; std::out_of_range past
// the last.
std::string change_field(Archive& archive, int slot, long k, std::string_view name,
                         const std::function<std::string(std::string_view stored)>& change, size_t index = 0);

// The next number of a counter field: max(stored, at_least - 1) + 1, written
// as decimal text without a leading blank, under the lock. A number once
// returned is never returned again while every taker goes through here;
// when the next number does not fit the field, std::runtime_error (in
// Italian) and nothing is written.
long take_next(Archive& archive, int slot, long k, std::string_view name, long at_least = 0);

// The counter field `name` of record k of slot as it stands now (another
// terminal may have changed it since): the slot opened for the read and
// closed after; a count below 0 reads as 0.
long stored_count(Archive& archive, int slot, long k, std::string_view name);

// Sets a counter field to `value` (decimal text without a leading blank).
void set_counter(Archive& archive, int slot, long k, std::string_view name, long value);

// Adds `delta` to a quantity field exactly (the decimals of the stored text
// and of the delta, a float delta as its 7 digits give it), written with a
// leading blank when it is 0 or above; returns the new value. A zero delta
// writes nothing. `index` as for change_field. A sum too wide for the
// field: std::range_error and nothing written.
float add_to_quantity(Archive& archive, int slot, long k, std::string_view name, float delta, size_t index = 0);
Decimal add_to_quantity(Archive& archive, int slot, long k, std::string_view name, Decimal delta, size_t index = 0);

// Adds `delta`, in cents, to a running amount (the stored figure rounded to
// cents first), written by money_text with a leading blank when it is 0 or
// above; returns the new value. A delta of less than half a cent writes
// nothing.
double add_to_amount(Archive& archive, int slot, long k, std::string_view name, double delta);
Decimal add_to_amount(Archive& archive, int slot, long k, std::string_view name, Decimal delta);

}  // namespace qira::archives
