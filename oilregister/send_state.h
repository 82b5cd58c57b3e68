// The registry send state: record 1 of LASTDATE (slot 65), the send numbers
// there or, when they are shared with the oil mill, in its LASTDATE (slot
// 160). Every change is one field under the record's lock.
#pragma once

#include <string>

#include "archives/archive.h"

namespace qira::oilregister {

enum class SendKind { movements, subjects };

struct SendState {
    std::string movements_date, subjects_date;  // DDMMYY of the last final sends
    long movements_number = 0, subjects_number = 0;
};

// Opens the slots it needs when they are not.
SendState read_send_state(archives::Archive& archive, bool shared);

// The next send number of `kind`, taken under the lock: a number once
// taken is never taken again, by this terminal or another.
long take_send_number(archives::Archive& archive, bool shared, SendKind kind);

// F1's correction: each value of `typed` that differs from `shown` is
// written alone under the record's lock (numbers where they are kept,
// dates in the own LASTDATE).
void correct_send_state(archives::Archive& archive, bool shared, const SendState& shown, const SendState& typed);

// The end date of the period of the last final send of `kind`.
void store_send_date(archives::Archive& archive, SendKind kind, const std::string& ddmmyy);

// The deadline of the next send (DDMMYY) and the days left until it, as
// the main screen computes them on every display.
void store_deadline(archives::Archive& archive, const std::string& ddmmyy, long days_left);

}  // namespace qira::oilregister
