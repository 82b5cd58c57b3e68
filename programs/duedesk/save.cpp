// The save of an instalment: a new one takes its number under the
// counter's lock (another terminal or the document program may have taken
// the one shown), then the record, then its postings.
#include <stdexcept>

#include "archives/numtext.h"
#include "documents/payment_schedule.h"
#include "framework/numbers.h"
#include "programs/duedesk/duedesk.h"

namespace qira::duedesk {

void DueDesk::save() {
    trace.enter(400);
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
        archive.put(archives::Scaatt_slot, current_);
        const char flag = inst_.inst_mark.empty() ? ' ' : inst_.inst_mark[0];
        const PostedAmount now = posting_of(flag, archives::whole(inst_.inst_payment.text),
                                            archives::whole(inst_.inst_party.text), to_pay());
        repost(archive, side_, posted_, now);
        posted_ = now;
        count_ = stored_count();
    } catch (const std::exception& error) {
        notice("ERRORE", std::string("Scadenza non registrata del tutto: ") + error.what());
    }
}

}  // namespace qira::duedesk
