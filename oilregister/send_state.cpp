// The registry send state in LASTDATE.
#include "oilregister/send_state.h"

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::oilregister {

namespace {

// Opens the slot on first need, so callers can use the result at once. Sharing concerns the
// numbers only: code that handles dates passes false.
int number_slot(archives::Archive& archive, bool shared) {
    const int slot = shared ? archives::RegisterLastdate_slot : archives::Lastdate_slot;
    if (!archive.is_open(slot)) archive.O(slot);
    return slot;
}

// The same field names serve both slots.
const char* number_field(SendKind kind) {
    return kind == SendKind::movements ? "last_movements_number" : "last_subjects_number";
}

}  // namespace

// Dates come from the own record, numbers from the slot that keeps them. The dates are copied out
// before the second get, which may load another record or, when nothing is shared, reads the same
// one again.
SendState read_send_state(archives::Archive& archive, bool shared) {
    SendState s;
    const int own = number_slot(archive, false);
    archive.get(own, 1);
    archives::Lastdate l;
    archives::L_65(archive.buffer(own), l);
    s.movements_date = archives::nul_to_blank(l.last_movements_date);
    s.subjects_date = archives::nul_to_blank(l.last_subjects_date);
    const int slot = number_slot(archive, shared);
    archive.get(slot, 1);
    const archives::Record& r = archive.buffer(slot);
    for (SendKind kind : {SendKind::movements, SendKind::subjects}) {
        // The position is looked up for the slot in use, so the two layouts need not place the
        // field alike.
        const archives::FieldLayout& f = archives::field_layout(slot, number_field(kind));
        const long n = archives::whole(r.text(f.offset, f.width));
        (kind == SendKind::movements ? s.movements_number : s.subjects_number) = n < 0 ? 0 : n;
    }
    return s;
}

// Reading the record and adding one by hand would let two terminals get the same number; take_next
// does both as one step.
long take_send_number(archives::Archive& archive, bool shared, SendKind kind) {
    return archives::take_next(archive, number_slot(archive, shared), 1, number_field(kind));
}

void correct_send_state(archives::Archive& archive, bool shared, const SendState& shown, const SendState& typed) {
    for (SendKind kind : {SendKind::movements, SendKind::subjects}) {
        const bool movements = kind == SendKind::movements;
        const long number = movements ? typed.movements_number : typed.subjects_number;
        // Compared with what the user saw, not with the record as it is now. If 12 was shown and
        // left at 12 while another terminal took 13, nothing is written and 13 stands.
        if (number != (movements ? shown.movements_number : shown.subjects_number))
            archives::set_counter(archive, number_slot(archive, shared), 1, number_field(kind), number);
        const std::string& date = movements ? typed.movements_date : typed.subjects_date;
        if (date != (movements ? shown.movements_date : shown.subjects_date)) store_send_date(archive, kind, date);
    }
}

// The date goes to the own record even when the numbers are shared. The old content plays no part
// in the new value.
void store_send_date(archives::Archive& archive, SendKind kind, const std::string& ddmmyy) {
    archives::change_field(archive, number_slot(archive, false), 1,
                           kind == SendKind::movements ? "last_movements_date" : "last_subjects_date",
                           [&](std::string_view) { return ddmmyy; });
}

// Two separate field changes, date first, so the pair is not replaced as one unit. The days may be
// zero or negative once the deadline has come, and are stored with their sign.
void store_deadline(archives::Archive& archive, const std::string& ddmmyy, long days_left) {
    const int slot = number_slot(archive, false);
    archives::change_field(archive, slot, 1, "next_send_date", [&](std::string_view) { return ddmmyy; });
    archives::change_field(archive, slot, 1, "send_interval_days",
                           [&](std::string_view) { return std::to_string(days_left); });
}

}  // namespace qira::oilregister
