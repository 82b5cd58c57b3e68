// STRIF and RITIP: the windows of the party and pomace type summaries,
// then their prints at 20 and 15 characters an inch.
#include "archives/layouts.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/shared_records.h"
#include "programs/DEROR/summaries.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

// The party rows of 226 characters print whole.
constexpr size_t summary_width = 226;

// Placeholder dots for fields not filled in yet.
std::string dots(size_t n) { return std::string(n, '\xFA'); }

}  // namespace

// Asks for one supplier or carrier, or 0 for all, shows its name and address, and prints the
// summary. Esc closes the window without printing.
int Deror::STRIF(PartyKind kind) {
    trace.enter("STRIF");
    const bool carriers = kind == PartyKind::carrier;
    // A reference into list_selection_, so the number accepted here is offered again at the next
    // visit; suppliers and carriers are remembered apart.
    long& held = carriers ? list_selection_.carrier : list_selection_.supplier;
    const long party_count = carriers ? carrier_count_ : supplier_count_;
    const std::string title = carriers ? "STAMPA RIEPILOGO VETTORI" : "STAMPA RIEPILOGO FORNITORI";
    framework::SavedScreen window =
        framework::FINAPRI(screen.screen(), framework::message_window(10, 20, 16, 81), title);
    show(12, 22, std::string(carriers ? "Vettore    [0 Tutti]:" : "Fornitore  [0 Tutti]:") + " " + dots(5) + " " + dots(30),
         0, 11);
    for (int row : {13, 14}) show(row, 22, std::string(28, ' ') + dots(30), 0, 11);
    bool print = false;
    for (;;) {
        trace.enter("RIF30");
        show_bar(bars_.search);
        const int code = edit(12, 44, 5, held > 0 ? std::to_string(held) : "");
        if (code == framework::kExitEsc) break;
        long number = stock::whole(edited());
        // F9 replaces what was typed with the party chosen from the search list; a result below 1
        // means no choice, and the question is asked again.
        if (code == 9) {
            const int chosen = carriers ? r6100() : r6000(9);
            if (chosen < 1) continue;
            number = chosen;
        }
        // Checked before `held` is changed, so a refused number does not replace the remembered
        // one. Zero passes and stands for all parties.
        if (number < 0 || number > party_count) {
            beep();
            continue;
        }
        held = number;
        entered(12, 44, framework::format_mask("#####", static_cast<int>(number)));
        // With 0 there is no single party to show, so the dots stay in the name and address
        // fields.
        if (number > 0) {
            std::string name, address, town;
            if (carriers) {
                Vettor v;
                archive.get(Vettor_slot, number);
                L_23(archive.buffer(Vettor_slot), v);
                name = v.carrier_name, address = v.carrier_address, town = v.carrier_town;
            } else {
                Party p;
                archive.get(Party_slot, number);
                L_2(archive.buffer(Party_slot), p);
                name = p.party_name, address = p.party_address, town = p.party_town;
            }
            value(12, 50, fit(nul_to_blank(name), 30));
            value(13, 50, fit(nul_to_blank(address), 30));
            value(14, 50, fit(nul_to_blank(town), 30));
        }
        print = true;
        break;
    }
    if (print)
        print_job(
            title, "11.11.",
            [&](framework::PrintJob& job) {
                // The movement count is read again when the print runs, because other terminals
                // can add movements after start-up; count_ keeps the new value.
                count_ = movement_count(archive);
                write_party_summary(archive, count_, kind, held, party_count, company.company_name, job_output(job));
            },
            "20", summary_width);
    framework::FINCHIU(screen.screen(), std::move(window));
    return kMainMenu;
}

// There is nothing to ask here, so the window goes straight to the print and is closed after it.
int Deror::RITIP() {
    trace.enter("RITIP");
    framework::SavedScreen window =
        framework::FINAPRI(screen.screen(), framework::message_window(10, 20, 16, 81), "STAMPA RIEPILOGO TIPO DEROR");
    print_job("STAMPA RIEPILOGO TIPO DEROR", "11.11.", [&](framework::PrintJob& job) {
        // Refreshed for the same reason as in STRIF.
        count_ = movement_count(archive);
        write_type_summary(archive, count_, company.company_name, job_output(job));
    });
    framework::FINCHIU(screen.screen(), std::move(window));
    return kMainMenu;
}

}  // namespace qira::deror
