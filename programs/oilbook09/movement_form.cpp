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
using framework::DATBAR;
using framework::format_mask;
using oilregister::form::date_dots;
using oilregister::form::digits_only;
using oilregister::form::dots;
using oilregister::form::kBar;
using oilregister::form::number;

namespace {

long whole(const Num& n) { return archives::whole(n.text); }
long whole(const std::string& text) { return archives::whole(text); }

const char* const kCategories[] = {"1-Olio Vergine", "2-Olio Extra Vergine", "3-in attesa di classificazione",
                                   "4-Olio Lampante"};
const char* const kOrigins[] = {" 1- Italia           ", " 3- Comunitario      ", " 4- Extracomunitario "};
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
    show(6, 3, date_dots(), 8, 7);
    show(6, 12, dots(5), 8, 7);
    show(6, 19, date_dots(), 8, 7);
    show(6, 28, dots(4), 8, 7);
    show(6, 59, dots(4), 8, 7);
    show(8, 2, " Carico/Scarico [CSX]: " + dots(1) + "     ", 0, 7);
    show(9, 2, " Codice Operazione   : " + dots(5) + " ", 0, 7);
    screen.box_coordinates = "7,31,10,119";
    framework::r10700(screen);
    show(8, 32, "Qta' Olio Sfuso   Kg: " + dots(10), 0, 7);
    show(9, 32, "Qta' Confezionato Lt: " + dots(10) + " Lotto: " + dots(10), 0, 7);
    show(8, 84, "alternativi o Sfuso o Confezionato ", 4, 7);
    show(9, 84, "Lotto solo per il Confezionato     ", 4, 7);
    screen.box_coordinates = "11,2,16,119";
    framework::r10700(screen);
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
    trace.enter("MO050");
    shown_ = archives::Morego{};
    if (!new_move_) {
        archive.get(archives::Morego_slot, number_);
        archives::L_84(archive.buffer(archives::Morego_slot), shown_);
    }
    move_ = shown_;
    show(2, 14, format_mask("####", static_cast<int>(number_)), 0, 7);
    show(2, 46, fit(move_.reg_insert_priority, 1), 0, 7);
    show(6, 3, DATBAR(move_.reg_operation_date), 0, 7);
    show(6, 12, fit(move_.reg_document_number, 5), 0, 7);
    show(6, 19, DATBAR(move_.reg_document_date), 0, 7);
    show_party(whole(move_.reg_party_code), 28);
    show_party(whole(move_.reg_principal_code), 59);
    show(8, 25, fit(move_.reg_movement_kind, 1), 0, 7);
    show(9, 25, fit(move_.reg_operation_code, 5), 0, 7);
    show(8, 54, format_mask("###,###.##", move_.reg_bulk_kg.value), 0, 7);
    show(9, 54, format_mask("###,###.##", move_.reg_packaged_litres.value), 0, 7);
    show(9, 72, fit(move_.reg_lot, 10), 0, 7);
    show(12, 20, fit(move_.reg_category, 1), 0, 7);
    show_article(move_.reg_article, 12);
    show(12, 106, fit(move_.reg_tank, 4), 0, 7);
    show(15, 20, fit(move_.reg_end_category, 1), 0, 7);
    show_article(move_.reg_end_article, 15);
    show(15, 106, fit(move_.reg_end_tank, 4), 0, 7);
    const std::string* flags[] = {&move_.reg_cold_extracted, &move_.reg_organic, &move_.reg_pdo, &move_.reg_pgi};
    for (int i = 0; i < 4; ++i) show(18 + i, 22, fit(*flags[i], 1), 0, 7);
    show(22, 22, fit(move_.reg_origin_macro_area.text, 1), 0, 7);
    show(23, 22, fit(move_.reg_origin_specific.text, 2), 0, 7);
    show(24, 22, fit(move_.reg_for_third_party, 1), 0, 7);
    show(18, 54, fit(move_.reg_other_plant, 10), 0, 7);
    show(24, 47, fit(move_.reg_send_to_registry, 1), 0, 7);
    show(24, 58, fit(move_.reg_note1, 60), 0, 7);
    show(25, 58, fit(move_.reg_note2, 60), 0, 7);
}

// MO170: the category window stays open while the category is typed.
Field OilBook09::ask_category(Field f, std::string& category, int row, Field back, Field next) {
    framework::SavedScreen window =
        framework::FINAPRI(screen.screen(), framework::message_window(row + 1, 24, row + 7, 60), "CATEGORIA");
    for (int c = 0; c < 4; ++c) show(row + 2 + c, 26, kCategories[c], 0, 11);
    const int exit = edit(row, 20, -1, category);
    framework::FINCHIU(screen.screen(), std::move(window));
    if (exit == framework::kExitEsc) return Field::number;
    if (exit == framework::kExitUp) return back;
    const std::string t = trim(edited());
    const long c = whole(t);
    const bool end = f == Field::end_category;
    const bool ok = digits_only(t) && c <= 4 && (end ? (c == 0 || trim(move_.reg_movement_kind) == "X") : c >= 1);
    if (!ok) {
        beep();
        return f;
    }
    category = t;
    show(row, 20, fit(t, 1), 0, 7);
    return next;
}

Field OilBook09::ask_tank(Field f, std::string& tank, int row, Field back, Field next) {
    show_bar(bars_.tank);
    std::string text = trim(tank);
    for (;;) {
        const int exit = edit(row, 106, -4, text);
        if (exit == framework::kExitEsc) return Field::number;
        if (exit == framework::kExitUp) return back;
        if (exit == 8) {
            const stock::TankCheckResult r = stock::LCIST(stock_, 0, 0);
            if (!r.error.empty()) notice("ATTENZIONE", r.error);
            if (r.choice > 0) text = std::to_string(r.choice);
            continue;
        }
        if (!digits_only(edited()) ||
            (f == Field::end_tank && whole(edited()) > 0 && trim(move_.reg_movement_kind) != "X")) {
            beep();
            continue;
        }
        tank = trim(edited());
        show(row, 106, fit(tank, 4), 0, 7);
        return next;
    }
}

// One field of the form; returns the field to edit next.
Field OilBook09::ask(Field f) {
    auto back_or_esc = [&](int exit, Field back) -> std::optional<Field> {
        if (exit == framework::kExitEsc) return Field::number;
        if (exit == framework::kExitUp) return back;
        return std::nullopt;
    };
    if (std::optional<Field> next = ask_shared(f)) return *next;
    switch (f) {
        case Field::date: {
            show_bar(bars_.cancel);
            if (trim(move_.reg_operation_date).empty()) move_.reg_operation_date = work.work_date.substr(0, 6);
            const int exit = edit(6, 4, 6, trim(move_.reg_operation_date), 1);
            if (exit == framework::kExitEsc) return Field::number;
            if (exit == framework::kExitUp) return Field::priority;
            if (exit == 3) return cancel();
            if (exit == framework::kExitPageUp || exit == framework::kExitPageDown) {
                const long to = number_ + (exit == framework::kExitPageUp ? -1 : 1);
                if (to >= 1 && to <= moves_count_) {
                    number_ = to;
                    new_move_ = false;
                    MO005();
                    MO050();
                }
                return Field::date;
            }
            if (trim(edited()).empty() || !valid_date(trim(edited()))) {
                beep();
                return Field::date;
            }
            move_.reg_operation_date = trim(edited());
            show(6, 3, DATBAR(move_.reg_operation_date), 0, 7);
            return Field::doc_number;
        }
        case Field::doc_date:
            if (trim(move_.reg_document_date).empty() && !trim(move_.reg_document_number).empty())
                move_.reg_document_date = work.work_date.substr(0, 6);
            return ask_date(f, move_.reg_document_date, 6, 20, Field::doc_number, Field::party);
        case Field::category:
            show_bar(bars_.empty);
            return ask_category(f, move_.reg_category, 12, Field::lot, Field::article);
        case Field::article: return ask_article(move_.reg_article, 12, Field::category, Field::tank);
        case Field::tank: return ask_tank(f, move_.reg_tank, 12, Field::article, Field::end_category);
        case Field::end_category:
            show_bar(bars_.empty);
            return ask_category(f, move_.reg_end_category, 15, Field::tank, Field::end_article);
        case Field::end_article: return ask_article(move_.reg_end_article, 15, Field::end_category, Field::end_tank);
        case Field::end_tank: return ask_tank(f, move_.reg_end_tank, 15, Field::end_article, Field::cold);
        case Field::cold:
            show_bar(bars_.empty);
            return ask_flag(f, move_.reg_cold_extracted, 18, 22, Field::end_tank, Field::organic);
        case Field::organic: return ask_flag(f, move_.reg_organic, 19, 22, Field::cold, Field::pdo);
        case Field::pdo: return ask_flag(f, move_.reg_pdo, 20, 22, Field::organic, Field::pgi);
        case Field::pgi: return ask_flag(f, move_.reg_pgi, 21, 22, Field::pdo, Field::macro);
        case Field::macro: {
            framework::SavedScreen window =
                framework::FINAPRI(screen.screen(), framework::message_window(18, 30, 23, 55), "ORIGINE");
            for (int i = 0; i < 3; ++i) show(19 + i, 32, kOrigins[i], 0, 11);
            const int exit = edit(22, 22, -1, trim(move_.reg_origin_macro_area.text));
            framework::FINCHIU(screen.screen(), std::move(window));
            if (auto to = back_or_esc(exit, Field::pgi)) return *to;
            std::string t = trim(edited());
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
                std::string line = (i < 9 ? " " : "") + std::to_string(i + 1);
                show(3 + i, 32, fit(" " + line + "  " + kSpecific[i], 21), 0, 11);
            }
            const int exit = edit(23, 22, -2, trim(move_.reg_origin_specific.text));
            framework::FINCHIU(screen.screen(), std::move(window));
            if (auto to = back_or_esc(exit, Field::macro)) return *to;
            std::string t = trim(edited());
            const long s = whole(t), origin = whole(move_.reg_origin_macro_area);
            bool ok = digits_only(t) && s <= 23;
            if (ok && origin == 1) t.clear();
            if (ok && origin == 3) ok = (s >= 2 && s <= 8) || s == 23;
            if (ok && origin == 4) ok = s >= 9 && s <= 23;
            if (!ok) {
                beep();
                return f;
            }
            if (t.size() == 1) t = "0" + t;
            move_.reg_origin_specific = number(t);
            move_.reg_origin_specific.text = t;
            show(23, 22, fit(t, 2), 0, 7);
            return Field::third_party;
        }
        case Field::third_party: return ask_flag(f, move_.reg_for_third_party, 24, 22, Field::specific, Field::plant);
        case Field::plant: {
            const int exit = edit(18, 54, -10, move_.reg_other_plant);
            if (auto to = back_or_esc(exit, Field::third_party)) return *to;
            move_.reg_other_plant = edited().substr(0, 9);
            return Field::send;
        }
        case Field::send: {
            const int exit = edit(24, 47, -1, move_.reg_send_to_registry);
            if (auto to = back_or_esc(exit, Field::plant)) return *to;
            const std::string t = trim(edited());
            if (!t.empty() && t != "N") {
                beep();
                return f;
            }
            move_.reg_send_to_registry = t;
            return Field::note1;
        }
        case Field::note1: {
            const int exit = edit(24, 58, -60, move_.reg_note1);
            if (auto to = back_or_esc(exit, Field::send)) return *to;
            move_.reg_note1 = edited();
            return Field::note2;
        }
        case Field::note2: {
            const int exit = edit(25, 58, -60, move_.reg_note2);
            if (auto to = back_or_esc(exit, Field::note1)) return *to;
            move_.reg_note2 = edited();
            return save();
        }
        default: return Field::number;
    }
}

}  // namespace qira::oilbook09
