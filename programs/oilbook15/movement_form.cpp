// The register movement form (MOVREG): choosing a movement, its fields in
// order, cancelling and saving it.
#include <cmath>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "oilregister/register_moves.h"
#include "programs/oilbook15/oilbook15.h"
#include "stock/counters.h"
#include "stock/tank_check.h"

namespace qira::oilbook15 {

using archives::fit;
using archives::Num;
using archives::trim;
using framework::DATBAR;
using framework::format_mask;
using namespace oilregister::form;

// The operation codes whose kilograms and litres convert into each other (F9).
bool OilBook15::packing_code(const std::string& code) const {
    // Trimmed first, so a code padded to its field width, such as "TL   ", still matches.
    const std::string c = archives::trim(code);
    return c == "TL" || c == "L" || c == "TL1";
}

// MO005: the form's texts and the places of its values.
void OilBook15::MO005() {
    // Draws only fixed texts and dotted places; MO050 and ask() later write values at coordinates
    // of their own. Moving a label here therefore means moving the matching coordinates there too.
    trace.enter("MO005");
    framework::PULAREA(screen.screen(), 2, 2, 46, 119, console::make_attr(0, 7));
    show(2, 3,
         "Movimento: " + dots(4) + " [" + dots(4) + "]    Ass: " + dots(5) + "      [" + dots(1) +
             "] Priorita' di inserimento nel file ",
         0, 7);
    show(4, 2, " Data    " + kBar + "   DOCUMENTO    " + kBar + " Cliente / Fornitore          " + kBar +
                   " Committente                  " + kBar + " Frantoio",
         0, 7);
    show(5, 2, "         " + kBar + " Numero  Data   " + kBar + std::string(30, ' ') + kBar + std::string(30, ' ') +
                   kBar,
         0, 7);
    show_form_places();
    show(8, 2, " Carico/Scarico [CSX]: " + dots(1), 0, 7);
    show(9, 2, " Codice Operazione   : " + dots(5), 0, 7);
    show_quantity_box();
    // Row 12 holds the product moved and row 15 the end product of a transformation. Both labels
    // are 18 characters long, so from column 3 each value lands on column 21, the one
    // category_column() returns.
    for (int row : {12, 15}) {
        show(row, 3, std::string(row == 12 ? "Categoria [1-11]: " : "Categoria       : ") + dots(2) +
                         "  Articolo: " + dots(5),
             0, 7);
        show(row, 95, " Cisterna: " + dots(4), 0, 7);
    }
    show(14, 3, "FINE OPERAZIONE (solo quando Carico/Scarico = X)", 4, 7);
    // r10700 takes its frame from box_coordinates (top, left, bottom, right), so they have to be
    // set before each call.
    screen.box_coordinates = "24,2,32,50";
    framework::r10700(screen);
    show(25, 25, "Fine Operazione", 0, 7);
    const char* labels[] = {"Prodotto a Freddo: ", "Biologico        : ", "DOP              : ",
                            "IGP              : ", "Origine MacroArea: ", "Origine Specifica: "};
    // The labels are 19 characters long, which puts the starting values at column 22. The bars at
    // 25 and 39 enclose the end values, edited at column 32 on the same rows, 26 to 31.
    for (int i = 0; i < 6; ++i) {
        show(26 + i, 3, labels[i], 0, 7);
        show(26 + i, 25, kBar, 0, 7);
        show(26 + i, 39, kBar, 0, 7);
    }
    screen.box_coordinates = "33,2,40,50";
    screen.box_title = " IGP ";
    framework::r10700(screen);
    const char* igp[] = {"Annata                   : ", "Serie collarini dal      : ", "Serie collarini al       : ",
                         "Capacita' confezionamento: ", "Data Certificato         : ", "Numero Certificato       : "};
    // Each label is 27 characters long, so its value begins at column 30 on rows 34 to 39, where
    // MO050 shows it and ask() edits it.
    for (int i = 0; i < 6; ++i) show(34 + i, 3, igp[i], 0, 7);
    screen.box_coordinates = "20,51,23,97";
    screen.box_title = "STABILIMENTO";
    framework::r10700(screen);
    show(21, 52, "Provenienza/: " + dots(10) + " " + kBar + "Confez. :", 0, 7);
    show(22, 52, "Destinazione" + std::string(13, ' ') + kBar + "Deposito:", 0, 7);
    screen.box_coordinates = "24,51,32,119";
    framework::r10700(screen);
    show(25, 52, "Conto Terzi    [X]: " + dots(1), 0, 7);
    show(26, 52, "INVIO AL SIAN  [N]: " + dots(1), 0, 7);
    show(30, 52, "Note:  " + dots(60), 0, 7);
    show(31, 52, "    :  " + dots(60), 0, 7);
}

// MO050: the movement read and shown; a new one starts blank and is given
// its number only when it is saved.
void OilBook15::MO050() {
    // Has to come first: what follows draws from move_, shown_ and new_move_ for the movement just
    // read.
    read_and_show_move();
    show(2, 34, new_move_ ? dots(5) : format_mask("#####", static_cast<int>(whole(shown_.reg_assigned_number))), 0, 7);
    show_shared({.marks = {26, 22}, .macro_width = 2, .third_party = {25, 72}, .other_plant = {21, 66},
                 .send = {26, 72}, .notes = {30, 59}});
    // The second column of marks, for the end product; show_shared has already placed the starting
    // ones at column 22.
    show_marks(true, {26, 32}, 2);
    using M = archives::Morego;
    // Rows, columns and widths repeat those of the edit calls in ask(). If they differ, a value is
    // shown in one place and edited in another.
    show_texts({{34, 30, &M::reg_vintage, 4},
                {35, 30, &M::reg_collar_from, 10},
                {36, 30, &M::reg_collar_to, 10},
                {37, 30, &M::reg_pack_capacity, 7},
                {39, 30, &M::reg_certificate_number, 15}});
    show(38, 30, DATBAR(move_.reg_certificate_date), 0, 7);
}

// The category window stays open while the category is typed.
framework::SavedScreen OilBook15::category_window(int) {
    // MO170 leaves its window in screen.window_handle; moving it out makes the caller its owner,
    // responsible for closing it. The row is ignored because the window has a fixed place.
    MO170();
    return std::move(screen.window_handle);
}

// Up to 11; an end category only on a transformation.
bool OilBook15::category_allowed(Field f, long c) const {
    // An end category of 0 stands for none and passes with every movement kind. With kind "C" an
    // end category of 5 is refused, with "X" it is accepted; 12 is refused in either field.
    return c <= 11 && (f != Field::end_category || c == 0 || trim(move_.reg_movement_kind) == "X");
}

// One field of the form; returns the field to edit next.
Field OilBook15::ask(Field f) {
    // The shared fields are tried first. Only when ask_shared returns nothing does the switch
    // below handle the field, so a case here for a field it answers would not be reached.
    if (std::optional<Field> next = ask_shared(f, {26, 22})) return *next;
    switch (f) {
        case Field::date: return ask_movement_date();
        case Field::doc_date:
            // The work date is proposed only when a document number was given, so a movement
            // without a document keeps its date blank.
            if (trim(move_.reg_document_date).empty() && archives::read_number(move_.reg_document_number) > 0)
                move_.reg_document_date = work.work_date;
            return ask_date(f, move_.reg_document_date, 6, 19, Field::doc_number, Field::party);
        case Field::macro:
        case Field::end_macro: {
            // One case serves both columns: end selects column 32 and the end fields, otherwise
            // column 22 and the starting ones. Only the starting macro-area gets a proposed value,
            // 1, when blank.
            const bool end = f == Field::end_macro;
            std::string current = end ? move_.reg_end_origin_macro_area : trim(move_.reg_origin_macro_area.text);
            if (!end && current.empty()) current = "1";
            reflists::XORIG(lists_);
            const int exit = edit(30, end ? 32 : 22, 2, current);
            // Closed before the exit key is examined, so none of the returns below leaves the list
            // window on the screen.
            framework::FINCHIU(screen.screen(), std::move(screen.window_handle));
            if (auto to = back_or_esc(exit, end ? Field::end_pgi : Field::pgi)) return *to;
            const std::string t = trim(edited());
            const long m = whole(t);
            // The end macro-area may stay blank (no transformation), else 1 to 14.
            if (!digits_only(t) || m > 14 || (m < 1 && !(end && t.empty()))) {
                // Nothing has been stored yet, so 15, or a 0, is dropped and the same field is
                // asked again with its earlier value.
                beep();
                return f;
            }
            if (end) {
                move_.reg_end_origin_macro_area = t;
            } else {
                move_.reg_origin_macro_area = number(t);
            }
            show(30, end ? 32 : 22, fit(t, 2), 0, 7);
            return end ? Field::end_specific : Field::specific;
        }
        case Field::specific:
        case Field::end_specific: {
            const bool end = f == Field::end_specific;
            std::string current = end ? move_.reg_end_origin_specific : trim(move_.reg_origin_specific.text);
            reflists::XOSPE(lists_);
            const int exit = edit(31, end ? 32 : 22, 3, current);
            framework::FINCHIU(screen.screen(), std::move(screen.window_handle));
            if (auto to = back_or_esc(exit, end ? Field::end_macro : Field::macro)) return *to;
            // F9 searches the list. A row of 0 or one beyond pick_table changes nothing; otherwise
            // the first three characters of the row are the code. Returning the same field shows
            // the choice and puts it through the range checks below when it is confirmed.
            if (exit == 9) {
                const int row = reflists::XRICSPE(lists_);
                if (row > 0 && static_cast<size_t>(row) < lists_.pick_table.size()) {
                    const std::string chosen = trim(lists_.pick_table[static_cast<size_t>(row)].substr(0, 3));
                    if (end) {
                        move_.reg_end_origin_specific = chosen;
                    } else {
                        move_.reg_origin_specific = number(chosen);
                    }
                }
                return f;
            }
            std::string t = trim(edited());
            const long s = whole(t);
            // The allowed codes depend on the macro-area, which is why that field comes first and
            // leads on to this one.
            const long macro = end ? whole(move_.reg_end_origin_macro_area) : whole(move_.reg_origin_macro_area);
            bool ok = digits_only(t) && s <= 113;
            // Macro-area 3 takes 2 to 8 and 23, macro-area 4 takes 9 to 23, so 9 is refused under
            // 3 and accepted under 4, while 23 suits both. Other macro-areas, and the end column,
            // have only the upper limit of 113.
            if (ok && !end && macro == 3) ok = (s >= 2 && s <= 8) || s == 23;
            if (ok && !end && macro == 4) ok = s >= 9 && s <= 23;
            if (!ok) {
                beep();
                return f;
            }
            if (end) {
                move_.reg_end_origin_specific = t;
            } else {
                // A single digit gains a leading zero, "5" becoming "05"; a blank and longer codes
                // stay as typed. The end code is stored without this padding.
                if (t.size() == 1) t = "0" + t;
                move_.reg_origin_specific = number(t);
            }
            show(31, end ? 32 : 22, fit(t, 3), 0, 7);
            // Both columns continue at the plant. In this switch the end fields are entered by
            // stepping back from the plant, then run from end_cold through end_specific and rejoin
            // here.
            return Field::plant;
        }
        case Field::plant: return ask_text(move_.reg_other_plant, 21, 66, 10, Field::end_cold, Field::third_party, 9);
        case Field::end_cold:
            return ask_flag(f, move_.reg_end_cold_extracted, 26, 32, Field::specific, Field::end_organic);
        case Field::end_organic:
            return ask_flag(f, move_.reg_end_organic, 27, 32, Field::end_cold, Field::end_pdo);
        case Field::end_pdo: return ask_flag(f, move_.reg_end_pdo, 28, 32, Field::end_organic, Field::end_pgi);
        case Field::end_pgi: return ask_flag(f, move_.reg_end_pgi, 29, 32, Field::end_pdo, Field::end_macro);
        case Field::third_party:
            return ask_flag(f, move_.reg_for_third_party, 25, 72, Field::plant, Field::send);
        case Field::send: return ask_send(26, 72, Field::third_party, Field::note1);
        case Field::note1: {
            const int exit = edit(30, 59, -60, move_.reg_note1);
            if (auto to = back_or_esc(exit, Field::send)) return *to;
            // F9 replaces both notes with a ready sentence, split because each line holds 60
            // characters. Any text typed in either is lost, and the first note is asked again so
            // that it can be adjusted.
            if (exit == 9) {
                move_.reg_note1 = "SCARICO OLIO PER PRODUZIONE DI UNA MISCELA DI OLIO DI OLIVA";
                move_.reg_note2 = "E OLIO DI SEMI, DESTINATA ALL'ESTERO.";
                show(30, 59, fit(move_.reg_note1, 60), 0, 7);
                show(31, 59, fit(move_.reg_note2, 60), 0, 7);
                return f;
            }
            // Reached only when moving forward; stepping back returns earlier, without storing the
            // typed text here.
            move_.reg_note1 = edited();
            return Field::note2;
        }
        case Field::note2: return ask_text(move_.reg_note2, 31, 59, 60, Field::note1, Field::vintage);
        case Field::vintage: {
            const int exit = edit(34, 30, 4, trim(move_.reg_vintage));
            if (auto to = back_or_esc(exit, Field::note2)) return *to;
            const std::string t = trim(edited());
            // With a work year of 2025, "2026" passes and "2027" is refused; "25" fails on its
            // length. A blank skips all these tests.
            const long y = whole(t);
            // Four digits from 2000 to the year after the work year, or blank.
            if (!t.empty() && (!digits_only(t) || t.size() != 4 || y < 2000 || y > whole(year4_) + 1)) {
                beep();
                return f;
            }
            move_.reg_vintage = t;
            return Field::collar_from;
        }
        case Field::collar_from: return ask_text(move_.reg_collar_from, 35, 30, 10, Field::vintage, Field::collar_to);
        case Field::collar_to: return ask_text(move_.reg_collar_to, 36, 30, 10, Field::collar_from, Field::capacity);
        case Field::capacity: {
            const int exit = edit(37, 30, 7, trim(move_.reg_pack_capacity));
            if (auto to = back_or_esc(exit, Field::collar_to)) return *to;
            // Kept as text: trimmed but not parsed as a number, so up to seven characters go in as
            // typed.
            move_.reg_pack_capacity = trim(edited());
            return Field::cert_date;
        }
        case Field::cert_date:
            return ask_date(f, move_.reg_certificate_date, 38, 30, Field::capacity, Field::cert_number);
        case Field::cert_number: {
            const Field to = ask_text(move_.reg_certificate_number, 39, 30, 15, Field::cert_date, Field::save);
            // Field::save is a signal and not a field to edit. Going forward from the last field
            // runs save(), whose result names the next field; going back passes cert_date through
            // without saving.
            return to == Field::save ? save() : to;
        }
        // A field with no case sends the form back to choosing the movement number.
        default: return Field::number;
    }
}

}  // namespace qira::oilbook15
