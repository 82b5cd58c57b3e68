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
    return archives::stored_count(archive, archives::Indsca_slot, static_cast<long>(side_), "schedule_count");
}

int DueDesk::number_field() {
    trace.enter(100);
    count_ = stored_count();
    show(1, 60, std::string("SCADENZIARIO ") + (side_ == Side::receivables ? " ATTIVO" : "PASSIVO"), 15, 7);
    show(1, 33, framework::format_mask("#####", static_cast<int>(count_)), 0, 7);
    show_bar(bar_number_);
    const int exit = edit(1, 11, 5, "", 1);
    const auto open = [this](long record) { load(record); };
    switch (exit) {
        case framework::kExitUp:
            retype_counter(1, 33, count_, archive.file(archives::Scaatt_slot).count(), archives::Indsca_slot,
                           static_cast<long>(side_), "schedule_count");
            return step::number;
        case 2:
            due_list();
            draw_main_screen();
            return step::number;
        case 3:
            accounts();
            draw_main_screen();
            return step::number;
        case 4:
            delete_schedule();
            return framework::kExitStep;
        case 9: return opened_from_search(instalment_search(), open) ? step::form : step::number;
        case framework::kExitEsc: return step::menu;
        default: return opened_by_number(exit, current_, count_, open) ? step::form : step::number;
    }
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
