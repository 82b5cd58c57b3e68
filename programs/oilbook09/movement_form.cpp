// The register movement form of the 2009 edition (MOVREG): choosing a
// movement, its fields in order, cancelling and saving it. Saving and
// cancelling, with what a movement moves in the article and tank totals,
// is the register's shared routine.
#include <cmath>
#include <optional>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "oilregister/register_moves.h"
#include "programs/oilbook09/oilbook09.h"
#include "stock/counters.h"
#include "stock/tank_check.h"

namespace qira::oilbook09 {

using archives::fit;
using archives::Num;
using archives::trim;
using namespace oilregister::form;

namespace {

// The typed category is the position in this list plus one, and category_window() draws exactly
// four rows from it.
const char* const kCategories[] = {"1-Olio Vergine", "2-Olio Extra Vergine", "3-in attesa di classificazione",
                                   "4-Olio Lampante"};
// There is no code 2: the macro field accepts 1, 3 and 4, the numbers written in these texts.
const char* const kOrigins[] = {" 1- Italia           ", " 3- Comunitario      ", " 4- Extracomunitario "};
// The stored code is the position plus one, from 1 Italia to 23 Altro. The ranges tested in the
// specific origin field rest on this order, so moving an entry changes both what stored codes mean
// and which are accepted.
const char* const kSpecific[] = {"Italia",   "Spagna",  "Grecia",   "Portogallo", "Francia", "Malta",
                                 "Cipro",    "Penisola Iberica",    "Tunisia",    "Marocco", "Turchia",
                                 "Egitto",   "Siria",   "Libia",    "Libano",     "Giordania", "Algeria",
                                 "Palestina", "Israele", "Cile",    "Argentina",  "Australia", "Altro"};

}  // namespace

// The operation codes whose kilograms and litres convert into each other (F9).
bool OilBook09::packing_code(const std::string& code) const {
    return archives::trim(code) == "L";
}

// MO005: the form's texts and the places of its values.
void OilBook09::MO005() {
    // The whole inner area is cleared before the texts are drawn. The columns here fix where MO050
    // and ask() put the values, so a label that changes length moves a place used there too.
    trace.enter("MO005");
    framework::PULAREA(screen.screen(), 2, 2, 46, 119, console::make_attr(0, 7));
    show(2, 3,
         "Movimento: " + dots(4) + " [" + dots(4) + "]" + std::string(20, ' ') + "[" + dots(1) +
             "] Priorita' di inserimento nel file ",
         0, 7);
    const std::string c30(30, ' ');
    show(4, 2, "         " + kBar + "  DOCUMENTO    " + kBar + c30 + kBar + c30 + kBar + c30, 0, 7);
    show(5, 2,
         " Data    " + kBar + "Numero" + kBar + "Data    " + kBar + "Cliente / Fornitore           " + kBar +
             "Committente                   " + kBar + "Frantoio                      ",
         0, 7);
    show_form_places();
    show(8, 2, " Carico/Scarico [CSX]: " + dots(1) + "     ", 0, 7);
    show(9, 2, " Codice Operazione   : " + dots(5) + " ", 0, 7);
    show_quantity_box();
    // Row 12 is the starting category and article, row 15 those at the end of a transformation.
    // Both labels are 17 characters long, so the values stand in the same columns.
    for (int row : {12, 15}) {
        show(row, 3, std::string(row == 12 ? "Categoria [1-4]: " : "Categoria      : ") + dots(1) + "   Articolo: " +
                         dots(5) + " " + dots(55),
             0, 7);
        show(row, 96, "Cisterna: " + dots(4), 0, 7);
    }
    show(14, 3, "FINE OPERAZIONE (solo quando Carico/Scarico = X)", 4, 7);
    screen.box_coordinates = "17,2,26,25";
    framework::r10700(screen);
    const char* labels[] = {"Prodotto a Freddo: ", "Biologico        : ", "DOP              : ",
                            "IGP              : ", "Origine          : ", "Origine Specifica: ",
                            "Conto Terzi   [X]: "};
    // The labels are 19 characters long from column 3, which puts the values at column 22 in rows
    // 18 to 24. The specific origin, sixth in the list, has two dots for its two-digit code.
    for (int i = 0; i < 7; ++i) show(18 + i, 3, std::string(labels[i]) + dots(i == 5 ? 2 : 1), 0, 7);
    screen.box_coordinates = "17,27,20,119";
    screen.box_title = "STABILIMENTO";
    framework::r10700(screen);
    show(18, 28, "Provenienza/Destinazione: " + dots(10) + " " + kBar + "Confezionamento: ", 0, 7);
    show(19, 65, kBar + "Deposito       : ", 0, 7);
    screen.box_coordinates = "21,27,26,119";
    framework::r10700(screen);
    show(24, 28, "INVIO AL SIAN [N]: " + dots(1) + "    Note: " + dots(60), 0, 7);
    show(25, 58, dots(60), 0, 7);
}

// MO050: the movement read and shown; a new one starts blank and is given
// its number only when it is saved.
void OilBook09::MO050() {
    read_and_show_move();
    // These places repeat the layout of MO005 and the positions ask() edits at: the third-party
    // flag at 24,22, the plant at 18,54, the send flag at 24,47 and the notes from 24,58. A place
    // changed in one must change in all three.
    show_shared({.marks = {18, 22}, .macro_width = 1, .third_party = {24, 22}, .other_plant = {18, 54},
                 .send = {24, 47}, .notes = {24, 58}});
}

// MO170: the category window stays open while the category is typed.
framework::SavedScreen OilBook09::category_window(int row) {
    // The window opens one row below the field, so the field stays visible. The caller holds the
    // saved screen and must give it to FINCHIU to close the window.
    framework::SavedScreen window =
        framework::FINAPRI(screen.screen(), framework::message_window(row + 1, 24, row + 7, 60), "CATEGORIA");
    for (int c = 0; c < 4; ++c) show(row + 2 + c, 26, kCategories[c], 0, 11);
    return window;
}

// 1 to 4; an end category only on a transformation, where it may stay 0.
bool OilBook09::category_allowed(Field f, long c) const {
    if (c > 4) return false;
    // An end category of 0 passes for any movement kind. With kind C an end category of 2 is
    // refused, with X it passes; a starting category must be at least 1.
    return f == Field::end_category ? c == 0 || trim(move_.reg_movement_kind) == "X" : c >= 1;
}

// One field of the form; returns the field to edit next.
Field OilBook09::ask(Field f) {
    // ask_shared() has the first say, and the switch sees just the fields it gives no answer for.
    if (std::optional<Field> next = ask_shared(f, {18, 22})) return *next;
    switch (f) {
        case Field::date: return ask_movement_date();
        case Field::doc_date:
            // A document number without a date gets the work date as proposal. It is written into
            // the movement before the edit, so it is there even if the field is then left.
            if (trim(move_.reg_document_date).empty() && !trim(move_.reg_document_number).empty())
                move_.reg_document_date = work.work_date.substr(0, 6);
            return ask_date(f, move_.reg_document_date, 6, 19, Field::doc_number, Field::party);
        case Field::macro: {
            framework::SavedScreen window =
                framework::FINAPRI(screen.screen(), framework::message_window(18, 30, 23, 55), "ORIGINE");
            for (int i = 0; i < 3; ++i) show(19 + i, 32, kOrigins[i], 0, 11);
            const int exit = edit(22, 22, -1, trim(move_.reg_origin_macro_area.text));
            // The window is closed before the exit key is looked at, so every return below leaves
            // the form restored.
            framework::FINCHIU(screen.screen(), std::move(window));
            if (auto to = back_or_esc(exit, Field::pgi)) return *to;
            std::string t = trim(edited());
            // An empty answer counts as 1, Italia.
            if (t.empty()) t = "1";
            if (t != "1" && t != "3" && t != "4") {
                beep();
                return f;
            }
            move_.reg_origin_macro_area = number(t);
            show(22, 22, t, 0, 7);
            return Field::specific;
        }
        case Field::specific: {
            framework::SavedScreen window =
                framework::FINAPRI(screen.screen(), framework::message_window(2, 30, 27, 55), "ORIGINE SPECIFICA");
            for (int i = 0; i < 23; ++i) {
                // Numbers below 10 get a leading blank so that the names line up.
                std::string line = (i < 9 ? " " : "") + std::to_string(i + 1);
                show(3 + i, 32, fit(" " + line + "  " + kSpecific[i], 21), 0, 11);
            }
            const int exit = edit(23, 22, -2, trim(move_.reg_origin_specific.text));
            framework::FINCHIU(screen.screen(), std::move(window));
            if (auto to = back_or_esc(exit, Field::macro)) return *to;
            std::string t = trim(edited());
            const long s = whole(t), origin = whole(move_.reg_origin_macro_area);
            bool ok = digits_only(t) && s <= 23;
            // With origin 1 a valid number is dropped and the code is stored blank. Origin 3 takes
            // 2 to 8 or 23, origin 4 takes 9 to 23: 12 (Egitto) is accepted under 4 and refused
            // with a beep under 3.
            if (ok && origin == 1) t.clear();
            if (ok && origin == 3) ok = (s >= 2 && s <= 8) || s == 23;
            if (ok && origin == 4) ok = s >= 9 && s <= 23;
            if (!ok) {
                beep();
                return f;
            }
            // A single digit is stored with its zero, 7 as 07. The text is set again after
            // number() so that the zero stays whatever text number() gives; a blank stays blank.
            if (t.size() == 1) t = "0" + t;
            move_.reg_origin_specific = number(t);
            move_.reg_origin_specific.text = t;
            show(23, 22, fit(t, 2), 0, 7);
            return Field::third_party;
        }
        // The last two fields named in these calls are where going back and going on lead: the
        // plant goes back to the third-party flag and on to the send flag.
        case Field::third_party: return ask_flag(f, move_.reg_for_third_party, 24, 22, Field::specific, Field::plant);
        case Field::plant: return ask_text(move_.reg_other_plant, 18, 54, 10, Field::third_party, Field::send, 9);
        case Field::send: return ask_send(24, 47, Field::plant, Field::note1);
        case Field::note1: return ask_text(move_.reg_note1, 24, 58, 60, Field::send, Field::note2);
        case Field::note2: {
            const Field to = ask_text(move_.reg_note2, 25, 58, 60, Field::note1, Field::save);
            // Field::save is no place on the form: going on from the second note runs save() here,
            // and its result picks the next field.
            return to == Field::save ? save() : to;
        }
        // A field without a case of its own leads back to the choice of the movement number.
        default: return Field::number;
    }
}

}  // namespace qira::oilbook09
