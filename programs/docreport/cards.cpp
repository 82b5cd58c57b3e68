// The job cards (2000 to 2700, 6200) and the in/out card (51000).
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/docreport/docreport.h"
#include "programs/docreport/screen_text.h"

namespace qira::docreport {

using archives::trim;
using framework::kExitEsc;
using framework::kExitPageDown;
using framework::kExitPageUp;
using framework::kExitStep;
using framework::kExitUp;

namespace {

// Screen rows of card.values by index: 0 to 4 sit under the costs heading, 5 to 9 under the
// revenues, and the gap between rows 7 and 11 holds the cost total and the second heading.
constexpr int kAmountRows[10] = {3, 4, 5, 6, 7, 11, 12, 13, 14, 15};
const char* const kAmountMask = "###,###,###.##";

}  // namespace

// Anything but S, N or ESC beeps and asks again; ESC counts as no, so leaving the question that
// way saves nothing.
bool DocReport::ask_yes(int row, int column, std::string_view question) {
    show(row, column, question, 15, 4);
    const int at = column + static_cast<int>(question.size());
    for (;;) {
        field.upper_case = 1;
        const int exit = edit(row, at, -1, " ");
        if (exit == kExitEsc) return false;
        const std::string answer = trim(edited());
        if (answer == "S") return true;
        if (answer == "N") return false;
        beep();
    }
}

void DocReport::draw_card_screen() {
    framework::PULAREA(screen.screen(), 1, 1, 24, 120, console::make_attr(0, 11));
    show(1, 2, "Partita: " + dots(4) + "  [" + dots(4) + "]", 0, 11);
    show(1, 2, "Partita: ", 15, 11);
    show(2, 1, "  C O S T I                 ", 0, 11);
    show(10, 1, " R I C A V I                ", 0, 11);
    for (int row : {8, 16}) show(row, 1, " TOTALE     :               ", 0, 11);
    show(18, 1, " GUADAGNO   :               ", 0, 11);
    // Fourteen cells, as wide as kAmountMask. The labels are 13 characters from column 2, so the
    // amounts begin at column 15, where show_card and the editor write them.
    const std::string amount = dots(3) + "," + dots(3) + "," + dots(3) + "." + dots(2);
    const char* labels[10] = {"- Merce    : ", "- Operai   : ", "- Automezzi: ", "- Altro    : ", "- Altro    : ",
                              "- Merce    : ", "- Altro    : ", "- Altro    : ", "- Altro    : ", "- Altro    : "};
    for (int i = 0; i < 10; ++i) show(kAmountRows[i], 2, labels[i] + amount, 0, 11);
    // r10700 takes the frame from these two members, so they are set first. Columns 29 and 80
    // leave 50 cells inside for the notes, rows 2 and 23 leave twenty lines.
    screen.box_coordinates = "2,29,23,80";
    screen.box_title.clear();
    framework::r10700(screen);
}

void DocReport::show_card(const JobCard& card) {
    for (int i = 0; i < 10; ++i)
        show(kAmountRows[i], 15, framework::format_mask(kAmountMask, card.values[static_cast<size_t>(i)]), 0, 11);
    show(8, 15, framework::format_mask(kAmountMask, card.costs()), 15, 11);
    show(16, 15, framework::format_mask(kAmountMask, card.revenues()), 15, 11);
    show(18, 15, framework::format_mask(kAmountMask, card.profit()), card.profit() < 0 ? 4 : 15, 11);
    for (int i = 0; i < 20; ++i) {
        std::string line = card.notes[static_cast<size_t>(i)];
        // Padding to 50 wipes what a longer note of the card shown before left in the cells.
        line.resize(50, ' ');
        show(3 + i, 30, line, 0, 11);
    }
}

bool DocReport::save_card(long& n, JobCard& card) {
    trace.enter(22500);
    bool is_new = n > job_card_count(archive);
    const long shown = n;
    // A card shown as new is new even when another terminal's card has
    // taken its number meanwhile: it gets the next one.
    long number = n;
    save_whole([&] { save_job_card(archive, number, is_new, card); });  // the count and the card, both or neither
    // n is the caller's own variable, so later page moves and saves go on from the number under
    // which the card was stored.
    n = number;
    if (n != shown)
        say("PARTITA", "La partita " + std::to_string(shown) + " e' stata salvata col numero " + std::to_string(n));
    show(1, 11, framework::format_mask("####", static_cast<int>(n)), 0, 11);
    return true;
}

// 2600: the 20 lines of notes; ESC ends at once keeping what was typed in
// memory, the end of line 20 saves. Returns 1 when it saved.
int DocReport::notes_editor(JobCard& card) {
    trace.enter(2600);
    show_bar(bar_plain_);
    int i = 0;
    // A line's text is copied into the card only when it is left by a key other than ESC or Up;
    // those two go on without taking edited().
    while (i < 20) {
        const int exit = edit(3 + i, 30, -50, card.notes[static_cast<size_t>(i)]);
        if (exit == kExitEsc) return 0;
        if (exit == kExitUp) {
            if (i > 0) --i;
            continue;
        }
        card.notes[static_cast<size_t>(i)] = edited();
        ++i;
    }
    // Nothing is written here: the 1 tells r2000 to save the card.
    return 1;
}

// 2000: the card number, then its ten amounts. A card left with changes
// (page keys, ESC) is saved only when the user says so.
int DocReport::r2000() {
    // Three nested loops: the outer asks for a card number, the middle one loads a card and deals
    // with its changes on leaving, the inner one edits its fields until move says where to go.
    trace.enter(2000);
    for (;;) {
        draw_card_screen();
        long count = job_card_count(archive);
        show(1, 18, framework::format_mask("####", static_cast<int>(count)), 0, 11);
        show_bar(bar_search_);
        trace.enter(2100);
        const int exit = edit(1, 11, 4, "");
        if (exit == kExitEsc) return kExitStep;
        long n = archives::whole(trim(edited()));
        if (exit == 9) {
            // Row k of the list is card k, labelled with its first note, so the pick is used as
            // the card number; a negative one returns to the prompt.
            std::vector<std::string> rows;
            for (long k = 1; k <= count; ++k)
                rows.push_back(framework::format_mask("####", static_cast<int>(k)) + " " + read_job_card(archive, k).notes[0]);
            if (rows.empty()) {
                beep();
                continue;
            }
            trace.enter(6200);
            n = r6100(rows);
            if (n < 0) continue;
        }
        // 0 stands for a new card. With 12 cards it opens 13, typing 13 does the same, and 14 is
        // refused.
        if (n == 0) n = count + 1;
        if (n < 1 || n > count + 1) {
            beep();
            continue;
        }
        // 2105 to 2250 on card n, moving with the page keys.
        for (;;) {
            trace.enter(2105);
            show(1, 11, framework::format_mask("####", static_cast<int>(n)), 0, 11);
            JobCard card = n <= count ? read_job_card(archive, n) : JobCard{};
            // This copy is what the card is compared with on leaving; the saves inside the field
            // loop refresh it, so changes already saved are not asked about again.
            JobCard stored = card;
            show_card(card);
            int at = 0;
            int move = 0;  // -1 previous card, +1 next, 2 back to the number
            while (move == 0) {
                trace.enter(at < 5 ? 2110 + 10 * at : 2210 + 10 * (at - 5));
                show(1, 18, framework::format_mask("####", static_cast<int>(job_card_count(archive))), 0, 11);
                show_bar(at == 0 ? bar_card_ : bar_plain_);
                if (at == 0) show(3, 15, std::string(14, ' '), 0, 11);
                const int key = edit(kAmountRows[at], 15, 12, card.values[static_cast<size_t>(at)] == 0
                                                                  ? std::string()
                                                                  : job_card_amount(card.values[static_cast<size_t>(at)]));
                if (key == kExitEsc) {
                    move = 2;
                } else if (at == 0 && key == 9) {
                    // With ESC in the notes nothing is saved, but the lines already confirmed stay
                    // in card and count as a change on leaving.
                    if (notes_editor(card) == 1) {
                        save_card(n, card);
                        stored = card;
                    }
                    show_card(card);
                } else if (at == 0 && key == kExitPageUp) {
                    // Page keys move only from the first amount. On the others they fall to the
                    // last branch, which takes the amount and goes on.
                    if (n > 1) move = -1;
                } else if (at == 0 && key == kExitPageDown) {
                    if (n < job_card_count(archive)) move = 1;
                } else if (key == kExitUp) {
                    if (at > 0) --at;
                } else {
                    card.values[static_cast<size_t>(at)] = archives::read_number(trim(edited()));
                    show_card(card);
                    // After the tenth amount the card is saved without a question and the cursor
                    // returns to the first amount of the same card.
                    if (++at == 10) {
                        save_card(n, card);
                        stored = card;
                        at = 0;
                    }
                }
            }
            if (!(card == stored) && ask_yes(20, 2, "Salvo le modifiche [S/N]: ")) save_card(n, card);
            show(20, 2, std::string(28, ' '), 0, 11);
            // Counted again because a save may have added a card, and the next pass uses count to
            // tell a stored card from a new one.
            count = job_card_count(archive);
            if (move == 2) break;
            n += move;
        }
    }
}

// 51000: the in/out card. The documents of the range going in (invoices
// and delivery notes to customers) against those coming in from suppliers
// (goods received, self-invoices): how many, their totals, the difference.
int DocReport::r51000() {
    trace.enter(51000);
    // kept holds the screen under the window; both ways out hand it back to FINCHIU.
    framework::SavedScreen kept =
        framework::FINAPRI(screen.screen(), framework::message_window(15, 5, 21, 74), "SCHEDA ENTRATA/USCITA");
    show_bar(bar_plain_);
    std::string from = archives::read_number(selection_.from_text) == 0 ? work.work_date : selection_.from_text;
    std::string to = archives::read_number(selection_.to_text) == 0 ? work.work_date : selection_.to_text;
    DateRange range;
    int at = 0;
    while (at < 2) {
        const int row = at == 0 ? 17 : 19;
        show(row, 6, at == 0 ? " DALLA DATA [gg/mm/aa] : " : " ALLA DATA  [gg/mm/aa] : ", 0, 11);
        std::string& text = at == 0 ? from : to;
        const int exit = edit_date(row, 31, text, 0, 11);
        if (exit == kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(kept));
            return step::title;
        }
        if (exit == kExitUp) {
            at = 0;
            continue;
        }
        std::string typed = trim(edited());
        // Puts back leading zeros left out in typing: "10325" becomes "010325", 1 March 2025.
        if (typed.size() < 6) typed.insert(0, 6 - typed.size(), '0');
        if (framework::r21000(typed) != 0) {
            beep();
            continue;
        }
        text = typed;
        show(row, 31, framework::DATBAR(typed), 0, 11);
        (at == 0 ? range.from : range.to) = framework::DATNUM(typed);
        // Checking at the second date is enough: a changed first date leads through the second
        // again before the loop ends. Equal dates pass, giving a single day.
        if (at == 1 && range.from > range.to) {
            beep();
            continue;
        }
        ++at;
    }
    const InOut totals = in_out_totals(archive, parties_, document_count_, range);
    const auto line = [](std::string_view label, long count, double total) {
        return std::string(label) + framework::format_mask("####", static_cast<int>(count)) + " documenti  " +
               framework::format_mask("##,###,###.##", total);
    };
    for (int row = 16; row <= 20; ++row) show(row, 6, std::string(68, ' '), 0, 11);
    show(16, 6, " Dal " + framework::DATBAR(from) + " al " + framework::DATBAR(to), 0, 11);
    show(17, 6, line(" Entrate (FT/DD) : ", totals.in_count, totals.in_total), 0, 11);
    show(18, 6, line(" Uscite  (CA/AU) : ", totals.out_count, totals.out_total), 0, 11);
    // Documents to customers less those from suppliers: 1,500.00 against 1,900.00 gives -400.00.
    show(19, 6, " Differenza      :                " + framework::format_mask("##,###,###.##", totals.in_total - totals.out_total), 15, 11);
    show(20, 6, " INVIO per continuare ", 0, 11);
    // A one-cell edit serves as the pause; its key and text are ignored.
    edit(20, 29, -1, " ");
    framework::FINCHIU(screen.screen(), std::move(kept));
    return step::title;
}

}  // namespace qira::docreport
