// LOTTIN: the lot screen. Lots are looked up by number, by the page keys or
// from a list, edited or added one field at a time, shown in the editor,
// and rebuilt from earlier years ("LETTURA LOTTI"). The user numbers the
// lots from 1; lot n is record n + 1 of LOTTI, whose record 1 holds the
// count of records in use.
#include <algorithm>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "framework/windows.h"
#include "platform/outside/outside.h"
#include "programs/textdeck/lot_carryover.h"
#include "programs/textdeck/textdeck.h"

namespace qira::textdeck {

namespace {

constexpr int kText = 0, kBack = 7, kHighlight = 4;
constexpr int kValueCol = 24;
const std::string kDot = "\xFA";

std::string dots(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kDot;
    return s;
}

// The mask is ten characters wide, as are the quantity fields of the form and the quantity columns
// of the list.
std::string quantity(float v) { return framework::format_mask("##,###,###", v); }

// The lot screen's lists over the whole screen, black on white in a blue
// frame: the chosen row from 1, -1 for none.
int pick_row(console::Console& console, const std::vector<std::string>& rows, std::int16_t sort,
             std::string_view header) {
    framework::WindowDescriptor window = framework::window_at(1, 1, 50, 0);
    window.style = 1;
    window.title_position = 1;
    window.text_colour = 0xF0;
    window.frame_colour = window.title_colour = 0xF9;
    return framework::SCELTA(console, rows, 1, sort, window, header, 0, 0x4F);
}

}  // namespace

// The number of lots, one less than the count in record 1: a count of 5 means lots 1 to 4. A
// header that reads 0 gives 0 lots, not -1.
long TextDeck::lot_count() {
    archive.O(archives::Lotti_slot);
    archive.get(archives::Lotti_slot, 1);
    archives::Lotti header;
    archives::L_30(archive.buffer(archives::Lotti_slot), header);
    return std::max(0L, archives::whole(header.lot_count.text) - 1);
}

// The lot number must be 1 or more: 0 would read the header record as if it were a lot.
archives::Lotti TextDeck::read_lot(long n) {
    archive.O(archives::Lotti_slot);
    archive.get(archives::Lotti_slot, n + 1);
    archives::Lotti lot;
    archives::L_30(archive.buffer(archives::Lotti_slot), lot);
    return lot;
}

std::string TextDeck::article_description(long article) {
    // Article 0, or one beyond the article count, isn't looked up in the file. The 55 blanks
    // returned have the width of a real description, so they wipe the previous one from the
    // screen. The limit is the count lottin reads, which must therefore be set before any lot is
    // shown.
    if (article <= 0 || article > lot_articles_) return std::string(55, ' ');
    archive.O(archives::Artico_slot);
    archive.get(archives::Artico_slot, article);
    archives::Artico a;
    archives::L_6(archive.buffer(archives::Artico_slot), a);
    return archives::fit(archives::nul_to_blank(a.art_description), 55);
}

// LOTTIN.
int TextDeck::lottin() {
    trace.enter("LOTTIN");
    framework::WindowDescriptor window = framework::form_window(1, 1, 30, 100);
    window.title_position = 1;
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), window, "LOTTI - Carico/Scarico alla data del 1 Gennaio");
    {
        // The article count is read before the mask is drawn, because the mask shows it; it is
        // also the upper limit for the article typed in modlot and the length of article_list.
        archives::Indart index;
        read_record_1(archives::Indart_slot, index, archives::L_5);
        lot_articles_ = std::max(0L, archives::whole(index.article_count.value));
    }
    draw_lot_mask();
    // Zero means that no lot is chosen: F3 and the page keys then do nothing, and the number field
    // starts blank.
    current_lot_ = 0;
    lot10();
    archive.close(archives::Lotti_slot);
    archive.close(archives::Artico_slot);
    framework::FINCHIU(screen.screen(), std::move(saved));
    return kLabel2;
}

void TextDeck::draw_lot_mask() {
    show(3, 3, "\xDA" + std::string(21, '\xC4') + "\xBF", kText, kBack);
    show(4, 3, "\xB3 Codice: " + dots(4) + " [" + dots(4) + "]  \xB3", kText, kBack);
    show(5, 3, "\xC0" + std::string(21, '\xC4') + "\xD9", kText, kBack);
    const std::pair<int, const char*> captions[] = {
        {6, "Numero Lotto       : "}, {8, "Articolo (.....)   : "}, {10, "Data Produzione    : "},
        {12, "Quantita' Prodotta : "}, {14, "Quantita' Scaricata: "}, {16, "Giacenza           : "},
    };
    // One width for each caption above, in the same order. They agree with the widths of the
    // entries in modlot, so a field made wider must be changed in both places.
    const int widths[] = {15, 5, 8, 10, 10, 10};
    for (size_t i = 0; i < std::size(captions); ++i) {
        show(captions[i].first, 3, captions[i].second, kText, kBack);
        show(captions[i].first, kValueCol, dots(widths[i]), kText, kBack);
    }
    // The article count is written over the five dots in the brackets of the "Articolo" caption.
    show(8, 13, framework::format_mask("#####", static_cast<float>(lot_articles_)), kText, kBack);
}

// LOT10: the lot-number field and its keys.
void TextDeck::lot10() {
    for (;;) {
        // Counted again on each pass, because modlot may have added a lot and the editor may have
        // changed the file since the last key.
        const long lots = lot_count();
        show(4, 18, framework::format_mask("####", static_cast<float>(lots)), kText, kBack);
        show_bar(framework::function_tags({{2, "Legg Lotti"}, {3, "Modifica"}, {8, "Notepad"}, {9, "Ricerca"}},
                                          "Pag"));
        const int code = edit(4, 12, 4, current_lot_ > 0 ? std::to_string(current_lot_) : "", 1);
        switch (code) {
        case framework::kExitEsc: return;
        case 2:
            // True means that the carry-over was run, and the lot screen closes with it; a refusal
            // in its window comes back here and the entry goes on.
            if (lotl10()) return;
            continue;
        case 3:
            // The count goes along so that write_lot can tell a new lot, numbered lots + 1, from
            // an existing one.
            if (current_lot_ > 0) modlot(lots);
            continue;
        // The file is shown in the text editor. The mask is drawn again afterwards, which blanks
        // the values, so the current lot has to be shown once more.
        case 8: {
            archive.close(archives::Lotti_slot);
            const process::Outcome shown = outside::edit_text_file(lot_file_name(), terminal_hooks());
            if (!shown.ok) notice("LOTTI", shown.message);
            draw_lot_mask();
            if (current_lot_ > 0) lot20();
            continue;
        }
        case 9: lot_list(lots); continue;
        case framework::kExitPageUp:
            // The page keys stay within the existing lots: back stops at lot 1 and forward at the
            // last one. The place for a new lot is reached only by typing its number.
            if (current_lot_ > 1) --current_lot_, lot20();
            continue;
        case framework::kExitPageDown:
            if (current_lot_ > 0 && current_lot_ < lots) ++current_lot_, lot20();
            continue;
        default: {
            const long typed = archives::whole(edited());
            // One number past the last lot is allowed, and that is how a lot is added: with 12
            // lots, 13 is accepted and 14 is refused. Nothing is written yet; F3 on that number
            // does the entry.
            if (typed < 1 || typed > lots + 1) {
                beep();
                continue;
            }
            current_lot_ = typed;
            lot20();
        }
        }
    }
}

std::string TextDeck::lot_file_name() {
    // The slot is opened before its name is asked for, and it stays open, so closing it is left to
    // the caller.
    archive.O(archives::Lotti_slot);
    return archive.name(archives::Lotti_slot);
}

// LOT20: the current lot shown.
void TextDeck::lot20() {
    // current_lot_ must be 1 or more here; the callers see to that before the call.
    const archives::Lotti lot = read_lot(current_lot_);
    const long article = archives::whole(lot.lot_article.value);
    show(6, kValueCol, archives::fit(archives::nul_to_blank(lot.lot_number), 15), kText, kBack);
    show(8, kValueCol, framework::format_mask("#####", static_cast<float>(article)), kText, kBack);
    show(8, 30, article_description(article), kText, kBack);
    show(10, kValueCol, framework::DATBAR(lot.lot_date), kText, kBack);
    show(12, kValueCol, quantity(lot.lot_qty_produced.value), kText, kBack);
    show(14, kValueCol, quantity(lot.lot_qty_unloaded.value), kText, kBack);
    // The stock is worked out each time from the two quantities and isn't kept in the record.
    show(16, kValueCol, quantity(lot.lot_qty_produced.value - lot.lot_qty_unloaded.value), kHighlight, kBack);
}

// MODLOT, MO10 to MO50: the current lot edited; ESC leaves it unwritten.
void TextDeck::modlot(long lots) {
    // The edits go into this copy alone. An ESC at any step returns before write_lot, so the file
    // keeps the lot as it was, though the screen may still show values already entered.
    archives::Lotti lot = read_lot(current_lot_);
    show_bar(framework::function_tags({{9, "Articoli"}}));
    // The steps are the number, the article, the date, the produced and the unloaded quantity. A
    // "continue" without a change of step asks the same field again.
    for (int step = 1; step <= 5;) {
        int code = 0;
        if (step == 1) {
            code = edit(6, kValueCol, -15, archives::trim_right(archives::nul_to_blank(lot.lot_number)));
            if (code == framework::kExitEsc) return;
            lot.lot_number = edited();
        } else if (step == 2) {
            code = edit(8, kValueCol, 5, lot.lot_article.text);
            if (code == framework::kExitEsc) return;
            std::string entry = edited();
            // The article picked from the list replaces whatever was typed and goes through the
            // same range check. ESC in the list comes back to the article field.
            if (code == 9) {
                const long chosen = article_list();
                if (chosen < 0) continue;
                entry = std::to_string(chosen);
            }
            const long article = archives::whole(entry);
            // Zero passes and stands for a lot without an article: its description is then shown
            // as blanks.
            if (article < 0 || article > lot_articles_) {
                beep();
                continue;
            }
            lot.lot_article = archives::number_field(static_cast<float>(article));
            show(8, kValueCol, framework::format_mask("#####", static_cast<float>(article)), kText, kBack);
            show(8, 30, article_description(article), kText, kBack);
        } else if (step == 3) {
            code = edit_date(10, kValueCol, archives::trim(lot.lot_date), kText, kBack);
            if (code == framework::kExitEsc) return;
            const std::string date = edited();
            // Any result other than 0 from the date check refuses the entry, and the lot keeps its
            // former date until a good one is given.
            if (framework::r21000(date) != 0) {
                beep();
                continue;
            }
            lot.lot_date = date;
        } else {
            // Steps 4 and 5 share this code; the reference decides which of the two quantities is
            // being edited.
            archives::Num& value = step == 4 ? lot.lot_qty_produced : lot.lot_qty_unloaded;
            code = edit(step == 4 ? 12 : 14, kValueCol, 10, value.text);
            if (code == framework::kExitEsc) return;
            // A Num carries both the text and the number, and the two must be set together: the
            // text is what the next edit starts from, the number is what is shown and subtracted.
            value = {edited(), static_cast<float>(archives::read_number(edited()))};
            show(step == 4 ? 12 : 14, kValueCol, quantity(value.value), kText, kBack);
        }
        // Up is handled after the entry has been checked and stored, so going back keeps it. On
        // the first field it stays at step 1.
        if (code == framework::kExitUp) {
            step = std::max(1, step - 1);
            continue;
        }
        ++step;
    }
    // Reached only once the fifth field has been accepted, so a lot is written after all its
    // fields have been passed.
    write_lot(lot, lots);
    show(16, kValueCol, quantity(lot.lot_qty_produced.value - lot.lot_qty_unloaded.value), kHighlight, kBack);
}

// The lot written whole; a new lot raises the count of record 1, read again
// under its lock and only that field changed; both or neither.
void TextDeck::write_lot(const archives::Lotti& lot, long lots) {
    save_whole([&] {
        archive.O(archives::Lotti_slot);
        const long record = current_lot_ + 1;
        // The record is read before it is written, since the buffer that W_30 fills must first
        // hold what the file has, and lot_count is taken from it.
        archive.get(archives::Lotti_slot, record);
        archives::Lotti stored = lot;
        archives::Lotti before;
        archives::L_30(archive.buffer(archives::Lotti_slot), before);
        stored.lot_count = before.lot_count;  // not used in a lot record: written back as read
        archives::W_30(stored, archive.buffer(archives::Lotti_slot));
        archive.put(archives::Lotti_slot, record);
        // A change to an existing lot ends here; only the lot after the last one goes on to raise
        // the count.
        if (current_lot_ != lots + 1) return;
        archive.locked_update(archives::Lotti_slot, 1, [&](archives::Record& r) {
            archives::Lotti header;
            archives::L_30(r, header);
            // The count only ever rises: with 12 lots it is 13, and the new lot 13 sits in record
            // 14, so 14 is written. If another terminal has meanwhile brought it to 14 or more, it
            // is left alone.
            if (archives::whole(header.lot_count.text) < record)
                r.set_text(0, 5, std::to_string(record));
        });
    });
}

// F9 on the number: every lot in one row, sorted by the row text.
void TextDeck::lot_list(long lots) {
    std::vector<std::string> rows;
    // Each lot must give one row, in number order and with none left out, because the row chosen
    // is used below directly as the lot number.
    for (long n = 1; n <= lots; ++n) {
        const archives::Lotti lot = read_lot(n);
        const long article = archives::whole(lot.lot_article.value);
        // The widths follow the header given below: 15 for the number, 58 for the article (5
        // digits, a blank and 52 characters), 8 for the date and 10 for each quantity.
        rows.push_back(archives::fit(archives::nul_to_blank(lot.lot_number), 15) + "\xB3" +
                       framework::format_mask("#####", static_cast<float>(article)) + " " +
                       archives::fit(article > 0 ? article_description(article) : "", 52) + "\xB3" +
                       framework::DATBAR(lot.lot_date) + "\xB3" + quantity(lot.lot_qty_produced.value) + "\xB3" +
                       quantity(lot.lot_qty_unloaded.value) + "\xB3" +
                       quantity(lot.lot_qty_produced.value - lot.lot_qty_unloaded.value));
    }
    // The header's literals are split after some \xB3 because a hexadecimal escape takes in every
    // hex digit that follows: a joined "\xB3Articolo" would read the A as part of the character.
    const int chosen = pick_row(console, rows, 1,
                                "Numero Lotto   \xB3" "Articolo                                                  \xB3"
                                "Data Pro\xB3" "Q.ta' Prod\xB3Q.ta' Scar\xB3Giacenza");
    // Leaving the list without a choice also drops the lot that was current, so the number field
    // starts blank again.
    current_lot_ = chosen > 0 ? chosen : 0;
    if (current_lot_ > 0) lot20();
}

// 6000: the articles in file order; the chosen one's number, -1 for ESC.
long TextDeck::article_list() {
    // Row k is article k, so the row chosen is already the article's number and needs no
    // translation.
    std::vector<std::string> rows;
    archive.O(archives::Artico_slot);
    archives::Artico a;
    for (long k = 1; k <= lot_articles_; ++k) {
        archive.get(archives::Artico_slot, k);
        archives::L_6(archive.buffer(archives::Artico_slot), a);
        // The stock column is worked out as opening plus loaded less unloaded quantity; the
        // article's number closes the row.
        rows.push_back(archives::fit(archives::nul_to_blank(a.art_description), 50) + "\xB3" +
                       archives::fit(a.art_alt_code, 20) + "\xB3" + archives::fit(a.art_alt_code2, 15) + "\xB3" +
                       archives::fit(a.art_organic, 1) + archives::fit(a.art_cold_extracted, 1) +
                       archives::fit(a.art_flag_647, 1) + archives::fit(a.art_flag_648, 1) + "\xB3" +
                       framework::format_mask("########,###", a.art_stock_loaded.value + a.art_stock_initial.value -
                                                                  a.art_stock_unloaded.value) +
                       "\xB3" + framework::format_mask("#####", static_cast<float>(k)));
    }
    const int chosen = pick_row(console, rows, 0,
                                "Descrizione                                       \xB3" "Codice Alternativo \xB3"
                                "Codice Alter 2 \xB3" "BFDI\xB3" "Esistenza   \xB3" "Codice");
    // The result is -1 rather than 0 when nothing is chosen, since 0 is a valid article entry in
    // modlot, which tests for a negative number.
    return chosen > 0 ? chosen : -1;
}

// LOTL10, LOTL20: the carry-over's questions; true when it ran (the lot
// screen then closes).
bool TextDeck::lotl10() {
    show_bar(framework::function_tags({}));
    framework::WindowDescriptor window = framework::form_window(12, 12, 24, 61);
    window.title_position = 1;
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "LETTURA LOTTI");
    show(14, 14, "Questa fase legge i lotti di  produzione degli", kText, kBack);
    show(15, 14, "ultimi e i relativi scarichi.                 ", kText, kBack);
    show(16, 14, "Viene poi creato un file con questi movimenti.", kText, kBack);
    show(18, 14, "I lotti inseriti a mano in questo anno vanno persi.", kHighlight, kBack);
    int years = 0;
    // Each "break" leaves years at 0, which means that the user gave up; setting it to 1, 2 or 3
    // ends the loop as an acceptance.
    for (int step = 1; step <= 2 && years == 0;) {
        if (step == 1) {
            show(20, 14, "PROCEDO [SI/NO]: ", kText, kBack);
            // The answer starts as "NO", so a plain Enter refuses. Going ahead takes a typed SI,
            // in capitals or in small letters, as the lots entered by hand are lost.
            const int code = edit(20, 31, -2, "NO");
            const std::string answer = archives::trim(edited());
            if (code == framework::kExitEsc || answer == "NO" || answer == "no") break;
            if (answer != "SI" && answer != "si") {
                beep();
                continue;
            }
            step = 2;
        } else {
            show(22, 14, "ANNI PRECEDENTI: ", kText, kBack);
            const int code = edit(22, 31, 1, "1");
            if (code == framework::kExitEsc) break;
            // Up goes back to the first question, which is asked afresh with "NO" in it.
            if (code == framework::kExitUp) {
                step = 1;
                continue;
            }
            const long y = archives::whole(edited());
            if (y < 1 || y > 3) {
                beep();
                continue;
            }
            years = static_cast<int>(y);
        }
    }
    // The window is closed on both outcomes, and before the carry-over starts, so that its
    // messages and the editor don't appear over it.
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (years == 0) return false;
    // lottix reports its own failures and returns nothing, so true below means that the carry-over
    // was tried, not that it succeeded.
    lottix(years);
    return true;
}

// LOTTIX: the carry-over, then the file in the editor.
void TextDeck::lottix(int years) {
    // The slot must be closed first: carry_over_lots replaces the file through an archive of its
    // own, and a handle still open here could block the renaming or go on reading the old file.
    archive.close(archives::Lotti_slot);
    const CarryOver done = carry_over_lots(archive.codes(), earlier_year_codes(year_code, years), terminal_number);
    // After a failure only the notice is shown; the editor opens for a newly built file alone.
    if (!done.ok) {
        notice("LETTURA LOTTI", "Lettura dei lotti non riuscita: " + done.error);
        return;
    }
    const process::Outcome shown = outside::edit_text_file(lot_file_name(), terminal_hooks());
    // Needed because lot_file_name opened the slot again in order to get the name.
    archive.close(archives::Lotti_slot);
    if (!shown.ok) notice("LOTTI", shown.message);
}

}  // namespace qira::textdeck
