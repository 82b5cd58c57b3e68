// The instalment number field of duedesk, the counter and the loading of
// an instalment.
#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "programs/duedesk/duedesk.h"

namespace qira::duedesk {

// The side's instalment count as the counter holds it now: another
// terminal or the document program may have added instalments since.
long DueDesk::stored_count() {
    archive.O(archives::Indsca_slot);
    archive.get(archives::Indsca_slot, static_cast<long>(side_));
    const long n = archives::whole(archive.buffer(archives::Indsca_slot).text(0, 5));
    archive.close(archives::Indsca_slot);
    return std::max(0L, n);
}

int DueDesk::number_field() {
    trace.enter(100);
    count_ = stored_count();
    show(1, 60, std::string("SCADENZIARIO ") + (side_ == Side::receivables ? " ATTIVO" : "PASSIVO"), 15, 7);
    show(1, 33, framework::format_mask("#####", static_cast<int>(count_)), 0, 7);
    show_bar(bar_number_);
    const int exit = edit(1, 11, 5, "", 1);
    switch (exit) {
        case framework::kExitUp: edit_count(); return step::number;
        case 2: case 3: case 4: case 9:
            // The lists, the accounts, the deletion and the search come later.
            beep();
            return step::number;
        case framework::kExitEsc: return step::menu;
        case framework::kExitPageUp:
            if (current_ <= 1) return step::number;
            load(current_ - 1);
            return step::form;
        case framework::kExitPageDown:
            if (current_ >= count_) return step::number;
            load(current_ + 1);
            return step::form;
        default: break;
    }
    long t = archives::whole(edited());
    if (t < 0 || t > count_ + 1) {
        beep();
        return step::number;
    }
    load(t == 0 ? count_ + 1 : t);
    return step::form;
}

// F1 at the number: the counter typed over. A count below the last record
// in the file would hide instalments, so it is refused; a change is
// confirmed and written under the counter's lock.
void DueDesk::edit_count() {
    trace.enter("PROGR");
    if (edit(1, 33, 5, std::to_string(count_)) == framework::kExitEsc) return;
    const long typed = archives::whole(edited());
    const long last = archive.file(archives::Scaatt_slot).count();
    if (typed < last) {
        notice("PROGRESSIVO", "Non si puo' scendere sotto l'ultima scadenza registrata (" + std::to_string(last) + ")");
        return;
    }
    if (typed == count_) return;
    show(24, 2, "Confermi il nuovo progressivo " + std::to_string(typed) + "? [S/N]: ", 15, 4);
    const int exit = edit(24, 46, -1, "");
    show(24, 2, std::string(60, ' '), 0, 7);
    if (exit == framework::kExitEsc || (edited() != "S" && edited() != "s")) return;
    archives::set_counter(archive, archives::Indsca_slot, static_cast<long>(side_), "schedule_count", typed);
    archive.close(archives::Indsca_slot);
}

// Record `record` read and shown; past the count it is a new instalment.
void DueDesk::load(long record) {
    trace.enter("LEGGI");
    current_ = record;
    new_record_ = record > count_;
    show(1, 11, framework::format_mask("#####", static_cast<int>(record)), 0, 7);
    archive.get(archives::Scaatt_slot, record);
    inst_ = {};
    archives::L_38(archive.buffer(archives::Scaatt_slot), inst_);
    if (new_record_) inst_.inst_mark = "N";
    const char flag = inst_.inst_mark.empty() ? ' ' : inst_.inst_mark[0];
    posted_ = posting_of(flag, archives::whole(inst_.inst_payment.text), archives::whole(inst_.inst_party.text),
                         to_pay());
    if (new_record_) posted_ = {};
    redisplay();
}

}  // namespace qira::duedesk
