// The send state on the main register screen: the deadline of the next
// send, kept in LASTDATE, and the last sends of both files.
#include "archives/numtext.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "oilregister/send_state.h"
#include "oilregister/register_program.h"

namespace qira::oilregister {

namespace {

// The date routines used here take MM/DD/YYYY: "140325" becomes "03/14/2025". The argument needs
// its six characters.
std::string month_first(const std::string& ddmmyy) {
    return ddmmyy.substr(2, 2) + "/" + ddmmyy.substr(0, 2) + "/" +
           std::to_string(framework::full_year(ddmmyy.substr(4, 2)));
}

// The way back, by fixed positions: "03/14/2025" gives "140325". The century is lost.
std::string day_first(const std::string& mmddyyyy) {
    return mmddyyyy.substr(3, 2) + mmddyyyy.substr(0, 2) + mmddyyyy.substr(8, 2);
}

}  // namespace

std::string RegisterProgram::day_after(const std::string& ddmmyy) {
    return day_first(framework::DATPIU(month_first(ddmmyy), 1));
}

// Reads the state afresh, works out the deadline, then draws the boxes. It also writes: with a
// last movements send on record, showing the screen updates the stored deadline.
void RegisterProgram::show_send_state() {
    last_send_ = oilregister::read_send_state(archive, shared_numbers());
    std::string next_date;
    long days_left = 0;
    const std::string& last = last_send_.movements_date;
    // Without a last send the date stays empty and the days 0, and the stored deadline is left as
    // it is.
    if (archives::read_number(last) != 0) {
        const std::int32_t end = framework::DATGIU(month_first(last));
        next_date = day_first(framework::GIUDAT(end + 6));
        // Dates become day numbers so they can be subtracted. A work date 4 days after the last
        // send leaves 2 days, one 8 days after gives -2.
        days_left = 6 - (framework::DATGIU(month_first(work.work_date.substr(0, 6))) - end);
        oilregister::store_deadline(archive, next_date, days_left);
    }
    screen.box_coordinates = "9,54,14,73";
    screen.box_title = " Prossimo Invio ";
    framework::r10700(screen);
    show(11, 55, "Data    : ", 0, 7);
    show(11, 65, framework::DATBAR(next_date), 0, 7);
    show(13, 55, "n.Giorni: ", 0, 7);
    // The highlight starts at 0 days, so it shows on the deadline day itself, after it, and also
    // when no send is recorded.
    show(13, 65, framework::format_mask("###", static_cast<int>(days_left)), days_left < 1 ? 12 : 0,
         days_left < 1 ? 14 : 7);
    screen.box_coordinates = "14,100,23,119";
    screen.box_title = "  Ultimo Invio  ";
    framework::r10700(screen);
    show(17, 102, framework::format_mask("#####", static_cast<int>(last_send_.movements_number)), 0, 7);
    show(17, 111, framework::DATBAR(last_send_.movements_date), 0, 7);
    show(20, 102, framework::format_mask("#####", static_cast<int>(last_send_.subjects_number)), 0, 7);
    show(20, 111, framework::DATBAR(last_send_.subjects_date), 0, 7);
    screen.box_coordinates = "15,54,23,99";
    framework::r10700(screen);
    show(16, 55, " Nome File Telematico (movimenti)           \xb3\xb3 Progr    Data    ", 0, 7);
    show(19, 55, " Nome File Telematico (anagrafica)          \xb3\xb3 Progr    Data    ", 0, 7);
    show(24, 55, " I files  telematici  vengono  creati nella ", 0, 7);
    // The folder is spelled out here as plain text, separately from send_folder; a change of
    // folder has to be made in both places.
    show(25, 55, " cartella: C:\\TELE                          ", 0, 7);
}

}  // namespace qira::oilregister
