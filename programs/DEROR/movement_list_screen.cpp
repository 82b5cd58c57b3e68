// STMOV: the selection window of the movement list, then the print.
#include "archives/layouts.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_job.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/movement_list.h"
#include "programs/DEROR/shared_records.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

const std::string dots(size_t n) { return std::string(n, '\xFA'); }

}  // namespace

// Edits six criteria in turn, then prints the list. The selection is a reference to the program's
// own, so each accepted value is kept for the next time, even when the window is left with ESC.
int Deror::STMOV() {
    trace.enter("STMOV");
    MovementSelection& s = list_selection_;
    // The work date is offered only while the selection has no dates; later openings show the
    // dates used before.
    if (s.from.empty()) s.from = work.work_date;
    if (s.to.empty()) s.to = work.work_date;
    framework::SavedScreen window =
        framework::FINAPRI(screen.screen(), framework::message_window(7, 20, 24, 81), "STAMPA MOVIMENTI");
    auto prompt = [&](int row, std::string_view text) { show(row, 22, text, 0, 11); };
    prompt(9, "Dalla Data  [ggmmaa]: " + dots(2) + "/" + dots(2) + "/" + dots(2));
    prompt(10, " Alla Data  [ggmmaa]: " + dots(2) + "/" + dots(2) + "/" + dots(2));
    prompt(12, "Fornitore  [0 Tutti]: " + dots(5) + " " + dots(30));
    // The 28 blanks put the dots at column 50, where party_rows writes the address and the town
    // under the name.
    for (int row : {13, 14, 21, 22}) prompt(row, std::string(28, ' ') + dots(30));
    prompt(16, "Tipo Deror     [1/6]: " + dots(1));
    prompt(18, "a Mezzo      [M/D/V]: " + dots(1));
    prompt(20, "Vettore    [0 Tutti]: " + dots(4) + "  " + dots(30));
    auto party_rows = [&](int row, const std::string& name, const std::string& address, const std::string& town) {
        value(row, 50, fit(nul_to_blank(name), 30));
        value(row + 1, 50, fit(nul_to_blank(address), 30));
        value(row + 2, 50, fit(nul_to_blank(town), 30));
    };

    bool print = false;
    // The index moves on only when a field is accepted, and every continue that leaves it
    // unchanged edits the same field again.
    for (int k = 0; k < 6;) {
        show_bar(k == 2 || k == 3 || k == 5 ? bars_.search : bars_.empty);
        const int rows[] = {9, 10, 12, 16, 18, 20};
        const int row = rows[k];
        std::string initial;
        int width = 0, column = 44;
        switch (k) {
            case 0: initial = s.from; break;
            case 1: initial = s.to; break;
            case 2: initial = s.supplier > 0 ? std::to_string(s.supplier) : "", width = 5; break;
            case 3: initial = s.type > 0 ? std::to_string(s.type) : "", width = 1; break;
            case 4: initial = s.transport, width = -1; break;
            default: initial = s.carrier > 0 ? std::to_string(s.carrier) : "", width = 4; break;
        }
        const int code = k < 2 ? edit_date(row, column, initial, 0, 15) : edit(row, column, width, initial);
        // Leaves the loop with print still false, so the window closes and nothing is printed.
        if (code == framework::kExitEsc) break;
        // Going back drops what was typed in this field; on the first field it is simply edited
        // again.
        if (code == framework::kExitUp) {
            if (k > 0) --k;
            continue;
        }
        std::string typed = trim(edited());
        long number = stock::whole(typed);
        // Code 9 opens the supplier search. A result below 1 means no choice and returns to the
        // field; a chosen number replaces the typed one and still passes the range check below.
        if (code == 9 && k == 2) {
            const int chosen = r6000(9);
            if (chosen < 1) continue;
            number = chosen;
        }
        if (code == 9 && k == 5) {
            const int chosen = r6100();
            if (chosen < 1) continue;
            number = chosen;
        }
        bool ok = true;
        switch (k) {
            case 0:
            case 1:
                // The end date may equal the start date but not come before it. Going back to
                // raise the start leads through the end date again, so the pair is checked anew
                // before printing.
                ok = !typed.empty() && framework::r21000(typed) == 0 &&
                     (k == 0 || framework::DATNUM(typed) >= framework::DATNUM(s.from));
                if (ok) (k == 0 ? s.from : s.to) = typed;
                break;
            case 2:
                // 0 stands for all suppliers. The upper limit keeps the read below within the
                // supplier records.
                ok = number >= 0 && number <= supplier_count_;
                if (ok) {
                    s.supplier = number;
                    entered(row, 44, framework::format_mask("#####", static_cast<int>(number)));
                    // For 0 the name in the selection stays as it was; the list prints it only
                    // when the supplier number is above 0.
                    if (number > 0) {
                        Party p;
                        archive.get(Party_slot, number);
                        L_2(archive.buffer(Party_slot), p);
                        s.supplier_name = trim(nul_to_blank(p.party_name));
                        party_rows(12, p.party_name, p.party_address, p.party_town);
                    }
                }
                break;
            case 3:
                // The prompt offers 1 to 6, but 0 is taken too and means every type; it is shown
                // as a blank.
                ok = number >= 0 && number <= 6;
                if (ok) s.type = static_cast<int>(number), entered(row, 44, number ? std::to_string(number) : " ");
                break;
            case 4:
                // Only these capital letters are taken; an empty field selects every kind of
                // transport.
                ok = typed.empty() || typed == "M" || typed == "D" || typed == "V";
                if (ok) s.transport = typed, entered(row, 44, typed.empty() ? " " : typed);
                break;
            default:
                // The same rule as for the supplier: 0 for all, otherwise a number within the
                // carrier records, whose name is kept for the heading.
                ok = number >= 0 && number <= carrier_count_;
                if (ok) {
                    s.carrier = number;
                    entered(row, 44, framework::format_mask("####", static_cast<int>(number)));
                    if (number > 0) {
                        Vettor v;
                        archive.get(Vettor_slot, number);
                        L_23(archive.buffer(Vettor_slot), v);
                        s.carrier_name = trim(nul_to_blank(v.carrier_name));
                        party_rows(20, v.carrier_name, v.carrier_address, v.carrier_town);
                    }
                }
                break;
        }
        if (!ok) {
            beep();
            continue;
        }
        // Accepting the sixth field is the only way to reach the print.
        if (++k == 6) print = true;
    }
    // The screen under the window is put back before the print starts, and also when the selection
    // was abandoned.
    framework::FINCHIU(screen.screen(), std::move(window));
    if (!print) return kMainMenu;

    print_job("STAMPA MOVIMENTI", "11.11.", [&](framework::PrintJob& job) {
        // The count is read again when the job runs, so the list does not rest on the count held
        // since before the window was opened.
        count_ = movement_count(archive);
        write_movement_list(archive, count_, s, company.company_name, job_output(job));
    });
    return kMainMenu;
}

}  // namespace qira::deror
