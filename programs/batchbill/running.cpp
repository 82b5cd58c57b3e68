// The run: one invoice per customer of the range (one for the first customer
// in per-note mode), each written whole or not at all; the first failure
// stops the run with its message.
#include <exception>
#include <optional>

#include "archives/numtext.h"
#include "archives/record.h"
#include "programs/batchbill/batchbill.h"

namespace qira::batchbill {

void BatchBill::say(std::string_view title, std::string_view text) { notice(title, text); }

int BatchBill::X53110() {
    trace.enter("X53110");
    show_bar(bar_none_);
    int made = 0;
    try {
        // Documents saved by other terminals since the start count too.
        archive.get(archives::Indfat_slot, 1);
        archives::Indfat counters;
        archives::L_11(archive.buffer(archives::Indfat_slot), counters);
        document_count_ = archives::whole(counters.doc_count);
        if (shared_code_ > 0) open_shared_company(shared_, archive, shared_code_);
        for (long c = run_.first_customer; c <= run_.last_customer; ++c) {
            const Invoice invoice = build_invoice(archive, c, document_count_, run_);
            if (invoice.rows.empty()) continue;
            std::optional<SharedCopy> copy;
            if (shared_code_ > 0) copy = shared_copy_of(shared_, invoice, run_);
            const Written written = write_invoice(archive, invoice, run_, journal_path());
            ++made;
            // The whole row inside the frame: no end of a longer line stays.
            show(22, 2,
                 archives::fit("Fattura n. " + std::to_string(written.number) + " cliente " + std::to_string(c), 117),
                 15, 1);
            if (!copy) continue;
            try {
                write_shared_copy(shared_, *copy, shared_journal_path());
            } catch (const std::exception& e) {
                shared_.close_all();
                say("FATTURAZIONE INTERROTTA",
                    "Fattura n. " + std::to_string(written.number) + " emessa, la copia nell'azienda " +
                        archives::ZERSIN(std::to_string(shared_code_), 3) + " no: " + e.what() +
                        " - fatture emesse: " + std::to_string(made));
                return framework::kExitStep;
            }
        }
    } catch (const std::exception& e) {
        shared_.close_all();
        say("FATTURAZIONE INTERROTTA", std::string(e.what()) + " - fatture emesse: " + std::to_string(made));
        return framework::kExitStep;
    }
    shared_.close_all();
    say("FATTURAZIONE DIFFERITA", made == 0 ? std::string("Nessun DDT da fatturare")
                                            : "Fatture emesse: " + std::to_string(made));
    return framework::kExitStep;
}

}  // namespace qira::batchbill
