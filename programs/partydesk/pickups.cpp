// RITIRX: the party's pickup plan (in which months goods are collected and
// on which day), the last pickup date and a note, in the pickups file
// (record = party code). The date and the note are stored as soon as each
// is accepted, the months together after December.
#include <string>
#include <utility>

#include "archives/record.h"
#include "framework/dates.h"
#include "framework/windows.h"
#include "programs/partydesk/partydesk.h"
#include "programs/partydesk/pickup_days.h"

namespace qira::partydesk {

namespace {
constexpr int kPickups = archives::Ritiri_slot;
}  // namespace

// The plan's fields given by `change`, into the record as stored now and
// under its lock: a field of the plan that this run did not edit stays as
// another terminal left it.
template <typename Change>
void PartyDesk::store_pickups(Change&& change) {
    archive.locked_update(kPickups, current, [&](archives::Record& buffer) {
        archives::Ritiri stored;
        archives::L_21(buffer, stored);
        change(stored);
        archives::W_21(stored, buffer);
    });
}

void PartyDesk::RITIRX() {
    trace.enter("RITIRX");
    // The plan belongs to the party's number, which a new card has not got
    // until it is saved.
    if (new_party()) {
        notice("RITIRI", "Salvare prima la scheda (F2)");
        return;
    }
    archive.O(kPickups);
    framework::SavedScreen saved =
        framework::FINAPRI(console.screen(), framework::form_window(6, 30, 25, 80), "RITIRI: Seleziona i mesi");
    archive.get(kPickups, current);
    archives::Ritiri plan;
    archives::L_21(archive.buffer(kPickups), plan);
    show_bar(bars.blank);
    const auto show_days = [&] {
        show(8, 52, framework::DATBAR(archives::trim(plan.pickup_last_date)), 0, 7);
        show(8, 62, "gg " + std::to_string(GIOPAS(plan.pickup_last_date, work.work_date)) + "     ", 0, 7);
    };
    show(8, 32, "Data Ultimo Ritiro: ../../..", 0, 7);
    show_days();
    show(10, 32, "Note: " + std::string(30, '.'), 0, 7);
    show(10, 38, archives::fit(plan.pickup_note, 30), 0, 7);
    for (size_t m = 0; m < 12; ++m) {
        const int row = 12 + static_cast<int>(m);
        show(row, 32, tables.month_names[m + 1], 0, 7);
        show(row, 42, archives::fit(plan.pickup_marks[m], 1), 0, 7);
        show(row, 44, archives::fit(plan.pickup_days[m], 2), 0, 7);
        show(row, 50, archives::fit(plan.pickup_second_marks[m], 1), 0, 7);
    }
    enum { date, note, months, done } step = date;
    size_t m = 0;
    int month_field = 0;
    while (step != done) {
        if (step == date) {
            trace.enter("RIT05");
            if (edit_date(8, 52, archives::trim(plan.pickup_last_date), 0, 7) == framework::kExitEsc) break;
            const std::string typed = edited();
            if (framework::r21000(typed) != 0) {
                beep();
                continue;
            }
            plan.pickup_last_date = typed;
            store_pickups([&](archives::Ritiri& r) { r.pickup_last_date = typed; });
            show_days();
            step = note;
        } else if (step == note) {
            trace.enter("RIT07");
            const int exit = edit(10, 38, -30, archives::trim_right(plan.pickup_note));
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                step = date;
                continue;
            }
            plan.pickup_note = edited();
            store_pickups([&](archives::Ritiri& r) { r.pickup_note = plan.pickup_note; });
            step = months;
        } else {
            trace.enter("RIT10");
            const int row = 12 + static_cast<int>(m);
            std::string& value = month_field == 0   ? plan.pickup_marks[m]
                                 : month_field == 1 ? plan.pickup_days[m]
                                                    : plan.pickup_second_marks[m];
            const int column = month_field == 0 ? 42 : month_field == 1 ? 44 : 50;
            const int exit = edit(row, column, month_field == 1 ? -2 : -1, archives::trim(value));
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                if (month_field > 0) --month_field;
                else if (m > 0) --m;
                else step = note;
                continue;
            }
            const std::string typed = archives::trim(edited());
            // A mark is blank or "X"; anything else starts the month again.
            if (month_field != 1 && !typed.empty() && typed != "X") {
                beep();
                month_field = 0;
                continue;
            }
            value = typed;
            show(row, column, archives::fit(typed, month_field == 1 ? 2 : 1), 0, 7);
            if (++month_field < 3) continue;
            month_field = 0;
            if (++m < 12) continue;
            store_pickups([&](archives::Ritiri& r) {
                r.pickup_marks = plan.pickup_marks;
                r.pickup_days = plan.pickup_days;
                r.pickup_second_marks = plan.pickup_second_marks;
            });
            step = done;
        }
    }
    trace.enter("RITFIN");
    framework::FINCHIU(console.screen(), std::move(saved));
}

}  // namespace qira::partydesk
