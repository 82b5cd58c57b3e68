// 1000 to 1900: the delivery-note window. The lists' date, the customer and
// the consignee choose the lists; F2 the carriers and transport data, F9 a
// hand-picked subset; "S" makes the note (delivery_note.h) and the program
// hands it to docdesk.
#include <cstdint>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/multiselect.h"
#include "framework/numbers.h"
#include "programs/ZEZIRERA/code_field.h"
#include "programs/ZEZIRERA/row_values.h"
#include "programs/ZEZIRERA/zezirera.h"

namespace qira::zezirera {

using archives::fit;
using archives::trim;
using framework::format_mask;

// One position, at, leads through the fields: an accepted field moves it on, cursor-up moves it
// back, and ESC leaves the loop. Only a successful write sets handed_note_ and ends in the Jump;
// the other exits return normally to the caller.
void Zezirera::r1000() {
    trace.enter(1000);
    // The three texts start from their defaults at each opening. The carriers, the customer, the
    // consignee and the picked lists are members that are not reset here, so the values of the
    // previous opening are offered again.
    transport_.transport_by = "VETTORE";
    transport_.goods_appearance = "CASSE";
    transport_.transport_reason = "VENDITA";
    NoteSelection selection;
    selection.date = work.work_date;
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(1, 1, 30, 108), "GENERAZIONE DDT");
    // The numbers shown are a forecast and reserve nothing: a stored count of 41 is shown as 42.
    // The definite numbers are taken in write_note, and may be higher if another terminal makes a
    // document meanwhile.
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    show(4, 71, "Prog  : " + format_mask("#####", static_cast<int>(archives::whole(trim(counters.doc_count)) + 1)), 11,
         1);
    show(5, 71,
         "DDT n.: " + format_mask("#####", static_cast<int>(archives::whole(trim(counters.last_ddt_no)) + 1)) + " / " +
             counters.ddt_suffix + "   ",
         12, 14);
    show(5, 94, "Del: " + framework::DATBAR(work.work_date), 12, 14);
    show(6, 2, "Data Zezirera:", 11, 1);
    show(8, 3, "Cliente     :", 11, 1);
    show(13, 3, "Destinatario:", 11, 1);
    show(22, 2, " Generazione DDT [S/N]: ", 11, 1);
    const std::pair<int, const char*> panel[] = {{7, " VETTORE 1                          "},
                                                 {10, " VETTORE 2                          "},
                                                 {13, " Trasporto a Mezzo                  "},
                                                 {15, " Aspetto est beni                   "},
                                                 {17, " Causale trasporto                  "}};
    for (const auto& [row, text] : panel) show(row, 71, text, 7, 1);
    show(14, 71, fit(transport_.transport_by, 30), 0, 15);
    show(16, 71, fit(transport_.goods_appearance, 30), 0, 15);
    show(18, 71, fit(transport_.transport_reason, 30), 0, 15);

    int at = 0;  // 0 date, 1 customer, 2 consignee, 3 the prompt
    bool done = false;
    while (!done) {
        if (at == 0) {
            show_bar(bar_blank_);
            const int exit = edit_date(6, 17, selection.date, 0, 15);
            if (exit == framework::kExitEsc) break;
            const std::string typed = edited();
            if (typed.empty() || framework::r21000(typed) != 0) {
                beep();
                continue;
            }
            // The hand-picked lists belong to the old date. Kept after a change, they would
            // restrict the note to lists that no longer match the selection.
            if (typed != selection.date) note_chosen_.clear();
            selection.date = typed;
            at = 1;
        } else if (at == 1 || at == 2) {
            const int row = at == 1 ? 8 : 13;
            // A reference to the member, so customer and consignee share this branch: what is
            // accepted at row 8 goes to note_customer_, at row 13 to note_consignee_. A value of 0
            // opens the field empty.
            long& value = at == 1 ? note_customer_ : note_consignee_;
            show_bar(bar_search_);
            const int exit = edit(row, 17, 4, value > 0 ? std::to_string(value) : std::string());
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                --at;
                continue;
            }
            const CodeAnswer answer = code_answer(exit, trim(edited()), at == 1 ? 1 : 0, customers_,
                                                  [&] { return r6000(exit, customers_); });
            if (answer.refused) beep();
            // No code means a refused entry or a pick list left without a choice; at is unchanged,
            // so the same field is asked again.
            if (!answer.code) continue;
            const long n = *answer.code;
            // As with the date, a different customer or consignee makes the hand-picked lists
            // void; typing the same code again keeps them.
            if (value != n) note_chosen_.clear();
            value = n;
            const archives::Party p = read_party(n);
            show(row, 17, n > 0 ? format_mask("####", static_cast<int>(n)) : std::string(4, ' '), 0, 15);
            show(row, 22, fit(p.party_name, 40), 11, 1);
            show(row + 1, 22, fit(p.party_address, 40), 11, 1);
            show(row + 2, 22, fit(p.party_town, 40), 11, 1);
            ++at;
        } else {
            show_bar(bar_generation_);
            // Set on each pass before the edit, because the tests below know only the capital
            // letters S and N.
            field.upper_case = 1;
            const int exit = edit(22, 26, -1, "");
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                at = 2;
                continue;
            }
            if (exit == 2) {
                // ESC among the carriers closes the whole window, with no note made; the other way
                // back returns to this prompt.
                if (!carriers()) break;
                continue;
            }
            if (exit == 9) {
                // MULTIS needs the customer and consignee to filter by. Its answer goes to
                // note_chosen_, not into this selection, and is copied to selection.chosen only
                // when "S" is given.
                selection.customer = note_customer_;
                selection.consignee = note_consignee_;
                MULTIS(selection);
                if (!note_chosen_.empty())
                    show(20, 2, " Hai selezionato " + std::to_string(note_chosen_.size()) + " Documenti. ", 12, 14);
                continue;
            }
            const std::string answer = trim(edited());
            if (answer == "N") break;
            if (answer != "S") {
                beep();
                continue;
            }
            selection.customer = note_customer_;
            selection.consignee = note_consignee_;
            selection.chosen = note_chosen_;
            // Other terminals may have added lists while the window was open, so the count is read
            // again and collect runs up to the present last list.
            refresh_counts();
            const CollectedNote note = collect(archive, counts_.lists, selection);
            if (note.lists.empty() || note.lines.empty()) {
                notice("GENERAZIONE DDT", "Nessuna distinta da consegnare per questa scelta");
                break;
            }
            try {
                // The marks, the numbers and the whole note, or none of them.
                WrittenNote written;
                // Both a refusal (std::invalid_argument) and ListTaken leave save_whole as
                // exceptions and end in the notice below with their own text. The handed number is
                // set only after save_whole has returned.
                save_whole([&] { written = write_note(archive, note, selection, work.work_date, transport_); });
                handed_note_ = written.record;
                done = true;
            } catch (const std::exception& refused) {
                notice("GENERAZIONE DDT", refused.what());
                break;
            }
        }
    }
    // The screen under the window must be put back before the Jump, since the throw leaves the
    // method at once.
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (done) throw framework::Jump{framework::kExitStep};
}

// 1052 to 1058: the carriers (suppliers) and the transport texts; false on ESC.
bool Zezirera::carriers() {
    trace.enter(1052);
    // Type 2 turns the party slot to the suppliers, so that read_party and the pick list below
    // work on carriers and not on customers.
    archive.set_party_type(2);
    archive.O(archives::Party_slot);
    // Puts the customers back on every way out, ESC and exceptions included. Without it the next
    // read_party of a customer would look among the suppliers.
    struct Restore {
        archives::Archive& a;
        ~Restore() {
            a.set_party_type(1);
            a.O(archives::Party_slot);
        }
    } restore{archive};
    int at = 0;
    while (at < 5) {
        if (at < 2) {
            const int row = at == 0 ? 8 : 11;
            // Carrier 1 is kept in transport_, with its whole record, and so reaches write_note;
            // carrier 2 is held apart in carrier2_.
            long& value = at == 0 ? transport_.carrier : carrier2_;
            show_bar(bar_search_);
            const int exit = edit(row, 71, 4, value > 0 ? std::to_string(value) : std::string());
            if (exit == framework::kExitEsc) return false;
            if (exit == framework::kExitUp) {
                // Cursor-up from the first field counts as finished: what was entered stays and
                // the prompt is asked again, whereas ESC gives false and closes the window.
                if (at == 0) return true;
                --at;
                continue;
            }
            const CodeAnswer answer =
                code_answer(exit, trim(edited()), 0, suppliers_, [&] { return r6000(exit, suppliers_); });
            if (answer.refused) beep();
            if (!answer.code) continue;
            const long n = *answer.code;
            value = n;
            const archives::Party p = read_party(n);
            if (at == 0) transport_.carrier_record = p;
            show(row, 71, n > 0 ? format_mask("####", static_cast<int>(n)) : std::string(4, ' '), 0, 15);
            show(row, 76, fit(n > 0 ? p.party_name : std::string(), 30), 7, 1);
            show(row + 1, 71, std::string(5, ' ') + fit(n > 0 ? p.party_town : std::string(), 30), 7, 1);
            ++at;
            continue;
        }
        std::string& text = at == 2 ? transport_.transport_by
                            : at == 3 ? transport_.goods_appearance
                                      : transport_.transport_reason;
        const int row = at == 2 ? 14 : at == 3 ? 16 : 18;
        show_bar(bar_blank_);
        const int exit = edit(row, 71, -30, trim(text));
        if (exit == framework::kExitEsc) return false;
        if (exit == framework::kExitUp) {
            --at;
            continue;
        }
        // An emptied text is accepted as it is and replaces the default; there is no test for
        // blank here.
        text = trim(edited());
        show(row, 71, fit(text, 30), 0, 15);
        ++at;
    }
    return true;
}

// MULTIS: the open lists of the customer, consignee and date, to pick
// from; without any the program beeps and the choice stays as it was.
void Zezirera::MULTIS(const NoteSelection& wanted) {
    trace.enter("MULTIS");
    NoteSelection listed = wanted;
    // An earlier pick must not filter the table: with chosen left in, a second visit could only
    // narrow the first choice, never add a list to it.
    listed.chosen.clear();
    std::vector<std::string> rows;
    std::vector<long> numbers;
    refresh_counts();
    for (long n = 1; n <= counts_.lists; ++n) {
        const PalletList list = read_list(archive, n);
        if (!takes_part(n, list.header, listed)) continue;
        const long c = archives::whole(trim(list.header.pallet_customer.text));
        const long d = archives::whole(trim(list.header.pallet_destination.text));
        rows.push_back(format_mask("#####", static_cast<int>(n)) + "\xB3" + framework::DATBAR(list.header.pallet_date) +
                       "\xB3" + (c > 0 ? fit(read_party(c).party_name, 40) : std::string(40, ' ')) + "\xB3" +
                       (d > 0 ? fit(read_party(d).party_name, 40) : std::string(40, ' ')) + "\xB3" +
                       fit(list.header.pallet_delivery_note_made, 1) + "    ");
        // Kept in step with rows, because the table has no gaps where the list numbers do: if
        // lists 3 and 8 qualify they are rows 0 and 1, and a mark on row 1 gives list 8.
        numbers.push_back(n);
    }
    if (rows.empty()) {
        beep();
        return;
    }
    show_bar(bar_blank_);
    // One mark for each row, all starting at 0, so lists picked on an earlier visit are not shown
    // as marked.
    std::vector<std::int16_t> marks(rows.size(), 0);
    framework::WindowDescriptor w = framework::window_at(1, 1, 44, 0);
    w.title_position = 1;
    w.shadow = 2;
    w.shadow_colour = 7;
    w.text_colour = 240;
    w.frame_colour = 191;
    w.title_colour = 177;
    multiselect::SCELTAM(console, rows, marks, 1, w,
                         "N.   \xB3" "Data    \xB3" + fit("Cliente", 40) + "\xB3" + fit("Destinazione", 40) + "\xB3" "DDT",
                         0, 225, 207, "\xA9");
    // The new pick replaces the old one whole. If no row is marked the choice ends up empty, which
    // for the note means every list that qualifies.
    note_chosen_.clear();
    for (size_t k = 0; k < rows.size(); ++k)
        if (marks[k] != 0) note_chosen_.push_back(numbers[k]);
}

}  // namespace qira::zezirera
