// The save of an instalment: a new one takes its number under the
// counter's lock (another terminal or the document program may have taken
// the one shown), then the record, then its postings.
#include <optional>
#include <stdexcept>

#include "archives/numtext.h"
#include "documents/payment_schedule.h"
#include "framework/numbers.h"
#include "programs/duedesk/duedesk.h"
#include "programs/duedesk/journal.h"

namespace qira::duedesk {

std::string DueDesk::journal_path() const { return "DUEDESK" + terminal_suffix() + ".JRN"; }

// At start: a save that a stop left half made is finished before anything
// else; one that cannot be leaves the saves refused until it is seen to.
void DueDesk::finish_pending_save() {
    trace.enter("GIORNALE");
    try {
        std::optional<SaveJournal> pending = load_journal(journal_path());
        if (!pending) return;
        side_ = static_cast<Side>(pending->side);
        open_side();
        run_journal(archive, *pending, journal_path());
        notice("SCADENZIARIO", "Completato il salvataggio interrotto della scadenza n. " +
                                   std::to_string(pending->record));
    } catch (const std::exception& error) {
        journal_blocked_ = true;
        notice("ATTENZIONE", std::string("Salvataggio interrotto non completato: ") + error.what());
    }
}

void DueDesk::save() {
    trace.enter(400);
    if (journal_blocked_) {
        notice("ATTENZIONE", "Un salvataggio interrotto e' da completare (" + journal_path() + "): niente registrato");
        return;
    }
    try {
        if (new_record_) {
            const long number = documents::reserve_instalments(archive, side_ == Side::payables, 1);
            if (number != current_)
                notice("SCADENZA", "Scadenza salvata come n. " + std::to_string(number));
            current_ = number;
            new_record_ = false;
            show(1, 11, framework::format_mask("#####", static_cast<int>(number)), 0, 7);
        }
        archive.get(archives::Scaatt_slot, current_);
        archives::W_38(inst_, archive.buffer(archives::Scaatt_slot));
        const char flag = inst_.inst_mark.empty() ? ' ' : inst_.inst_mark[0];
        const PostedAmount now = posting_of(flag, archives::whole(inst_.inst_payment.text),
                                            archives::whole(inst_.inst_party.text), to_pay());
        // The record and its postings through the journal: a stop between
        // them is finished at the next start.
        SaveJournal journal;
        journal.side = static_cast<int>(side_);
        journal.record = current_;
        journal.bytes = std::string(archive.buffer(archives::Scaatt_slot).bytes());
        journal.changes = posting_changes(side_, posted_, now);
        save_journal(journal_path(), journal);
        run_journal(archive, journal, journal_path());
        posted_ = now;
        count_ = stored_count();
    } catch (const std::exception& error) {
        notice("ERRORE", std::string("Scadenza non registrata del tutto: ") + error.what());
    }
}

}  // namespace qira::duedesk
