// The calibre and packaging windows (F3 and F4 at the list number): an
// entry is chosen by its number, 0 for a new one, and written when its last
// field is confirmed; a new entry takes its number at that moment.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "programs/ZEZIRERA/zezirera.h"

namespace qira::zezirera {

using archives::trim;
using framework::format_mask;

namespace {

framework::WindowDescriptor table_window() {
    // The masks of both windows start at row 6, column 10, and the separator of 30 characters
    // reaches column 39, so these corners and the positions used in r41000 and r42000 must move
    // together.
    framework::WindowDescriptor w = framework::message_window(5, 10, 12, 39);
    w.frame_colour = 176;
    w.title_colour = 177;
    return w;
}

}  // namespace

// 41020 / 42020: the code of an entry; 0 or count + 1 a new one, -1 ESC.
// The page keys step from `current_` as the list number does.
long Zezirera::table_code(long count, int (Zezirera::*pick)()) {
    // The loop is left only with a usable code or with -1; a refused entry, a page key with
    // nowhere to go and a pick list left without a choice all bring the field back.
    for (;;) {
        show(6, 35, format_mask("###", static_cast<int>(count)), 0, 15);
        show_bar(bar_code_);
        const int exit = edit(6, 19, 3, "", 1);
        if (exit == framework::kExitEsc) return -1;
        if (exit == 9) {
            // The pick list is passed in as a member pointer, which lets one routine serve both
            // tables. Its choice is returned as it is, without the range check made on typed
            // codes.
            const int chosen = (this->*pick)();
            if (chosen >= 1) return chosen;
            continue;
        }
        if (exit == framework::kExitPageUp) {
            // A new entry has the number count + 1, so paging up from it reaches the last existing
            // one: with 5 entries, from 6 to 5. From entry 1 the key does nothing.
            if (current_ > 1 && current_ <= count + 1) return current_ - 1;
            continue;
        }
        if (exit == framework::kExitPageDown) {
            // Paging down stops at the last existing entry and does not run on into a new one;
            // that takes a typed code.
            if (current_ >= 1 && current_ < count) return current_ + 1;
            continue;
        }
        const std::string typed = trim(edited());
        // A blank field counts as 0. With 2 entries, blank, 0 and 3 all lead to new entry 3, while
        // 4 and negative numbers are refused with a beep.
        const long n = typed.empty() ? 0 : archives::whole(typed);
        if (n < 0 || n > count + 1) {
            beep();
            continue;
        }
        return n == 0 ? count + 1 : n;
    }
}

// 41000: the calibres.
void Zezirera::r41000() {
    trace.enter(41000);
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), table_window(), "CALIBRI");
    const char* mask[] = {" Codice: \xFA\xFA\xFA     [Progr: \xFA\xFA\xFA]", "                             ",
                          " Descrizione calibro: \xFA\xFA\xFA\xFA\xFA  ", "",
                          " N.B. il codice calibro  n\xF8 1 ", "     deve essere sempre vuoto "};
    for (int i = 0; i < 6; ++i)
        show(6 + i, 10, i == 3 ? std::string(30, '\xC4') : std::string(mask[i]), 11, 0);
    for (;;) {
        // Read again for each code, because the last save may have raised the count that decides
        // which codes exist and which is new.
        refresh_counts();
        long n = table_code(counts_.calibres, &Zezirera::r6300);
        if (n < 0) break;
        // Settled once per chosen code. Paging below is closed to a new entry and keeps an old one
        // between 1 and the count, so the answer stays right for whatever n becomes.
        const bool is_new = n > counts_.calibres;
        for (;;) {
            // Follows n on each turn, so that after ESC the page keys at the code go on from the
            // entry last shown.
            current_ = n;
            show(6, 19, format_mask("###", static_cast<int>(n)), 0, 15);
            // Read from the file on each turn: after a page key the field shows the neighbouring
            // entry, and text typed before the key is not saved.
            const std::string text = read_calibre(archive, n).calibre_name;
            show(8, 32, archives::fit(text, 5), 0, 15);
            show_bar(bar_paging_);
            const int exit = edit(8, 32, -5, trim(text), 1);
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitPageUp || exit == framework::kExitPageDown) {
                // The entry before or after, as on the code; a new one stays.
                if (!is_new && exit == framework::kExitPageUp && n > 1) --n;
                else if (!is_new && exit == framework::kExitPageDown && n < counts_.calibres) ++n;
                continue;
            }
            long written = 0;
            // The number is only final once the save returns it. A new entry expected as 3 may be
            // written as 4 if the count has moved meanwhile, and the user is then told the number
            // it got.
            save_whole([&] { written = save_calibre(archive, n, is_new, trim(edited())); });
            if (written != n) notice("ATTENZIONE", "Calibro registrato con il numero " + std::to_string(written));
            current_ = written;
            break;
        }
    }
    // Reached only by ESC at the code; ESC at the description goes back to the code. The saved
    // screen is moved in, so it can be put back once only.
    framework::FINCHIU(screen.screen(), std::move(saved));
}

// 42000: the packaging types.
void Zezirera::r42000() {
    trace.enter(42000);
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), table_window(), "IMBALLI");
    show(6, 10, " Codice: \xFA\xFA\xFA     [Progr: \xFA\xFA\xFA]", 11, 0);
    show(7, 10, std::string(29, ' '), 11, 0);
    show(8, 10, " Descrizione          Peso Kg", 11, 0);
    show(9, 10, " " + std::string(20, '\xFA') + " \xFA\xFA\xFA.\xFA\xFA\xFA", 11, 0);
    for (;;) {
        refresh_counts();
        // Same course as for the calibres, with the packaging count and its own pick list; the
        // entry here has two fields, and nothing is written until the second is confirmed.
        long n = table_code(counts_.packagings, &Zezirera::r6400);
        if (n < 0) break;
        const bool is_new = n > counts_.packagings;
        for (;;) {
            current_ = n;
            show(6, 19, format_mask("###", static_cast<int>(n)), 0, 15);
            archives::Imbal p = read_packaging(archive, n);
            show(9, 11, archives::fit(p.packaging_name, 20), 0, 15);
            show(9, 32, format_mask("###.###", p.packaging_weight_kg.value), 0, 15);
            show_bar(bar_paging_);
            int exit = edit(9, 11, -20, trim(p.packaging_name), 1);
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitPageUp || exit == framework::kExitPageDown) {
                if (!is_new && exit == framework::kExitPageUp && n > 1) --n;
                else if (!is_new && exit == framework::kExitPageDown && n < counts_.packagings) ++n;
                continue;
            }
            // Taken over before the weight is edited, because edited() then gives the text of the
            // weight field.
            p.packaging_name = edited();
            const std::string weight = trim(p.packaging_weight_kg.text);
            // A weight of zero is offered as an empty field, so the user can type without clearing
            // a 0 first.
            exit = edit(9, 32, 7, archives::read_number(weight) != 0 ? weight : std::string());
            if (exit == framework::kExitUp) continue;  // back to the description
            if (exit == framework::kExitEsc) break;
            const float kg = archives::read_single(edited());
            // Zero is accepted as a weight; only a negative one beeps, and the turn starts again
            // at the description.
            if (kg < 0) {
                beep();
                continue;
            }
            // Text and value are set together, so the record carries the same weight in both
            // forms.
            p.packaging_weight_kg = {trim(edited()), kg};
            show(9, 32, format_mask("###.###", p.packaging_weight_kg.value), 0, 15);
            long written = 0;
            save_whole([&] { written = save_packaging(archive, n, is_new, p); });
            if (written != n) notice("ATTENZIONE", "Imballo registrato con il numero " + std::to_string(written));
            // The number really written, not the one expected, becomes the place the page keys
            // step from.
            current_ = written;
            break;
        }
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
}

}  // namespace qira::zezirera
