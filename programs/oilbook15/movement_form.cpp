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
using oilregister::form::date_dots;
using oilregister::form::digits_only;
using oilregister::form::dots;
using oilregister::form::kBar;
using oilregister::form::number;

namespace {

long whole(const Num& n) { return stock::whole(n.text); }
long whole(const std::string& text) { return stock::whole(text); }

}  // namespace

// The operation codes whose kilograms and litres convert into each other (F9).
bool OilBook15::packing_code(const std::string& code) const {
    const std::string c = archives::trim(code);
    return c == "TL" || c == "L" || c == "TL1";
}

// MO005: the form's texts and the places of its values.
void OilBook15::MO005() {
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
    show(6, 3, date_dots(), 8, 7);
    show(6, 12, dots(5), 8, 7);
    show(6, 19, date_dots(), 8, 7);
    show(6, 28, dots(4), 8, 7);
    show(6, 59, dots(4), 8, 7);
    show(8, 2, " Carico/Scarico [CSX]: " + dots(1), 0, 7);
    show(9, 2, " Codice Operazione   : " + dots(5), 0, 7);
    screen.box_coordinates = "7,31,10,119";
    framework::r10700(screen);
    show(8, 32, "Qta' Olio Sfuso   Kg: " + dots(10), 0, 7);
    show(8, 84, "alternativi o Sfuso o Confezionato ", 4, 7);
    show(9, 32, "Qta' Confezionato Lt: " + dots(10) + " Lotto: " + dots(10), 0, 7);
    show(9, 84, "Lotto solo per il Confezionato     ", 4, 7);
    screen.box_coordinates = "11,2,16,119";
    framework::r10700(screen);
    for (int row : {12, 15}) {
        show(row, 3, std::string(row == 12 ? "Categoria [1-11]: " : "Categoria       : ") + dots(2) +
                         "  Articolo: " + dots(5),
             0, 7);
        show(row, 95, " Cisterna: " + dots(4), 0, 7);
    }
    show(14, 3, "FINE OPERAZIONE (solo quando Carico/Scarico = X)", 4, 7);
    screen.box_coordinates = "24,2,32,50";
    framework::r10700(screen);
    show(25, 25, "Fine Operazione", 0, 7);
    const char* labels[] = {"Prodotto a Freddo: ", "Biologico        : ", "DOP              : ",
                            "IGP              : ", "Origine MacroArea: ", "Origine Specifica: "};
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
    trace.enter("MO050");
    shown_ = archives::Morego{};
    if (!new_move_) {
        archive.get(archives::Morego_slot, number_);
        archives::L_84(archive.buffer(archives::Morego_slot), shown_);
    }
    move_ = shown_;
    show(2, 14, format_mask("####", static_cast<int>(number_)), 0, 7);
    show(2, 34, new_move_ ? dots(5) : format_mask("#####", static_cast<int>(whole(shown_.reg_assigned_number))), 0, 7);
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
    show(12, 21, fit(move_.reg_category, 2), 0, 7);
    show_article(move_.reg_article, 12);
    show(12, 106, fit(move_.reg_tank, 4), 0, 7);
    show(15, 21, fit(move_.reg_end_category, 2), 0, 7);
    show_article(move_.reg_end_article, 15);
    show(15, 106, fit(move_.reg_end_tank, 4), 0, 7);
    const std::string* flags[] = {&move_.reg_cold_extracted, &move_.reg_organic, &move_.reg_pdo, &move_.reg_pgi};
    const std::string* end_flags[] = {&move_.reg_end_cold_extracted, &move_.reg_end_organic, &move_.reg_end_pdo,
                                      &move_.reg_end_pgi};
    for (int i = 0; i < 4; ++i) {
        show(26 + i, 22, fit(*flags[i], 1), 0, 7);
        show(26 + i, 32, fit(*end_flags[i], 1), 0, 7);
    }
    show(30, 22, fit(move_.reg_origin_macro_area.text, 2), 0, 7);
    show(31, 22, fit(move_.reg_origin_specific.text, 3), 0, 7);
    show(30, 32, fit(move_.reg_end_origin_macro_area, 2), 0, 7);
    show(31, 32, fit(move_.reg_end_origin_specific, 3), 0, 7);
    show(21, 66, fit(move_.reg_other_plant, 10), 0, 7);
    show(25, 72, fit(move_.reg_for_third_party, 1), 0, 7);
    show(26, 72, fit(move_.reg_send_to_registry, 1), 0, 7);
    show(30, 59, fit(move_.reg_note1, 60), 0, 7);
    show(31, 59, fit(move_.reg_note2, 60), 0, 7);
    show(34, 30, fit(move_.reg_vintage, 4), 0, 7);
    show(35, 30, fit(move_.reg_collar_from, 10), 0, 7);
    show(36, 30, fit(move_.reg_collar_to, 10), 0, 7);
    show(37, 30, fit(move_.reg_pack_capacity, 7), 0, 7);
    show(38, 30, DATBAR(move_.reg_certificate_date), 0, 7);
    show(39, 30, fit(move_.reg_certificate_number, 15), 0, 7);
}

// The category window stays open while the category is typed.
Field OilBook15::ask_category(Field f, std::string& category, int row, Field back, Field next) {
    MO170();
    const int exit = edit(row, 21, -2, category);
    framework::FINCHIU(screen.screen(), std::move(screen.window_handle));
    if (exit == framework::kExitEsc) return Field::number;
    if (exit == framework::kExitUp) return back;
    const std::string t = trim(edited());
    const long c = whole(t);
    if (!digits_only(t) || c > 11 || (f == Field::end_category && c > 0 && trim(move_.reg_movement_kind) != "X")) {
        beep();
        return f;
    }
    category = t;
    show(row, 21, fit(t, 2), 0, 7);
    return next;
}

Field OilBook15::ask_tank(Field f, std::string& tank, int row, Field back, Field next) {
    show_bar(bars_.tank);
    std::string text = tank;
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
        if (f == Field::end_tank && whole(edited()) > 0 && trim(move_.reg_movement_kind) != "X") {
            beep();
            continue;
        }
        tank = trim(edited());
        show(row, 106, fit(tank, 4), 0, 7);
        return next;
    }
}

// One field of the form; returns the field to edit next.
Field OilBook15::ask(Field f) {
    auto back_or_esc = [&](int exit, Field back) -> std::optional<Field> {
        if (exit == framework::kExitEsc) return Field::number;
        if (exit == framework::kExitUp) return back;
        return std::nullopt;
    };
    if (std::optional<Field> next = ask_shared(f)) return *next;
    switch (f) {
        case Field::date: {
            show_bar(bars_.cancel);
            if (trim(move_.reg_operation_date).empty()) move_.reg_operation_date = work.work_date;
            const int exit = edit(6, 4, 6, trim(move_.reg_operation_date), 1);
            if (exit == framework::kExitEsc) return Field::number;
            if (exit == framework::kExitUp) return Field::priority;
            if (exit == 3) return cancel();
            if (exit == framework::kExitPageUp && number_ > 1) {
                --number_;
                new_move_ = false;
                MO050();
                return Field::date;
            }
            if (exit == framework::kExitPageDown && number_ < moves_count_) {
                ++number_;
                new_move_ = false;
                MO050();
                return Field::date;
            }
            if (exit == framework::kExitPageUp || exit == framework::kExitPageDown) return Field::date;
            if (!valid_date(trim(edited())) || trim(edited()).empty()) {
                beep();
                return Field::date;
            }
            move_.reg_operation_date = trim(edited());
            show(6, 3, DATBAR(move_.reg_operation_date), 0, 7);
            return Field::doc_number;
        }
        case Field::doc_date:
            if (trim(move_.reg_document_date).empty() && archives::read_number(move_.reg_document_number) > 0)
                move_.reg_document_date = work.work_date;
            return ask_date(f, move_.reg_document_date, 6, 20, Field::doc_number, Field::party);
        case Field::category:
            show_bar(bars_.empty);
            return ask_category(f, move_.reg_category, 12, Field::lot, Field::article);
        case Field::article: return ask_article(move_.reg_article, 12, Field::category, Field::tank);
        case Field::tank: return ask_tank(f, move_.reg_tank, 12, Field::article, Field::end_category);
        case Field::end_category:
            show_bar(bars_.empty);
            return ask_category(f, move_.reg_end_category, 15, Field::tank, Field::end_article);
        case Field::end_article:
            return ask_article(move_.reg_end_article, 15, Field::end_category, Field::end_tank);
        case Field::end_tank: return ask_tank(f, move_.reg_end_tank, 15, Field::end_article, Field::cold);
        case Field::cold:
            show_bar(bars_.empty);
            return ask_flag(f, move_.reg_cold_extracted, 26, 22, Field::end_tank, Field::organic);
        case Field::organic: return ask_flag(f, move_.reg_organic, 27, 22, Field::cold, Field::pdo);
        case Field::pdo: return ask_flag(f, move_.reg_pdo, 28, 22, Field::organic, Field::pgi);
        case Field::pgi: return ask_flag(f, move_.reg_pgi, 29, 22, Field::pdo, Field::macro);
        case Field::macro:
        case Field::end_macro: {
            const bool end = f == Field::end_macro;
            std::string current = end ? move_.reg_end_origin_macro_area : trim(move_.reg_origin_macro_area.text);
            if (!end && current.empty()) current = "1";
            reflists::XORIG(lists_);
            const int exit = edit(30, end ? 32 : 22, 2, current);
            framework::FINCHIU(screen.screen(), std::move(screen.window_handle));
            if (auto to = back_or_esc(exit, end ? Field::end_pgi : Field::pgi)) return *to;
            const std::string t = trim(edited());
            const long m = whole(t);
            // The end macro-area may stay blank (no transformation), else 1 to 14.
            if (!digits_only(t) || m > 14 || (m < 1 && !(end && t.empty()))) {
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
            const long macro = end ? whole(move_.reg_end_origin_macro_area) : whole(move_.reg_origin_macro_area);
            bool ok = digits_only(t) && s <= 113;
            if (ok && !end && macro == 3) ok = (s >= 2 && s <= 8) || s == 23;
            if (ok && !end && macro == 4) ok = s >= 9 && s <= 23;
            if (!ok) {
                beep();
                return f;
            }
            if (end) {
                move_.reg_end_origin_specific = t;
            } else {
                if (t.size() == 1) t = "0" + t;
                move_.reg_origin_specific = number(t);
            }
            show(31, end ? 32 : 22, fit(t, 3), 0, 7);
            return Field::plant;
        }
        case Field::plant: {
            const int exit = edit(21, 66, -10, move_.reg_other_plant);
            if (exit == framework::kExitEsc) return Field::number;
            if (exit == framework::kExitUp) return Field::end_cold;
            move_.reg_other_plant = edited().substr(0, 9);
            return Field::third_party;
        }
        case Field::end_cold:
            return ask_flag(f, move_.reg_end_cold_extracted, 26, 32, Field::specific, Field::end_organic);
        case Field::end_organic:
            return ask_flag(f, move_.reg_end_organic, 27, 32, Field::end_cold, Field::end_pdo);
        case Field::end_pdo: return ask_flag(f, move_.reg_end_pdo, 28, 32, Field::end_organic, Field::end_pgi);
        case Field::end_pgi: return ask_flag(f, move_.reg_end_pgi, 29, 32, Field::end_pdo, Field::end_macro);
        case Field::third_party:
            return ask_flag(f, move_.reg_for_third_party, 25, 72, Field::plant, Field::send);
        case Field::send: {
            const int exit = edit(26, 72, -1, move_.reg_send_to_registry);
            if (auto to = back_or_esc(exit, Field::third_party)) return *to;
            const std::string t = trim(edited());
            if (!t.empty() && t != "N") {
                beep();
                return f;
            }
            move_.reg_send_to_registry = t;
            return Field::note1;
        }
        case Field::note1: {
            const int exit = edit(30, 59, -60, move_.reg_note1);
            if (auto to = back_or_esc(exit, Field::send)) return *to;
            if (exit == 9) {
                move_.reg_note1 = "SCARICO OLIO PER PRODUZIONE DI UNA MISCELA DI OLIO DI OLIVA";
                move_.reg_note2 = "E OLIO DI SEMI, DESTINATA ALL'ESTERO.";
                show(30, 59, fit(move_.reg_note1, 60), 0, 7);
                show(31, 59, fit(move_.reg_note2, 60), 0, 7);
                return f;
            }
            move_.reg_note1 = edited();
            return Field::note2;
        }
        case Field::note2: {
            const int exit = edit(31, 59, -60, move_.reg_note2);
            if (auto to = back_or_esc(exit, Field::note1)) return *to;
            move_.reg_note2 = edited();
            return Field::vintage;
        }
        case Field::vintage: {
            const int exit = edit(34, 30, 4, trim(move_.reg_vintage));
            if (auto to = back_or_esc(exit, Field::note2)) return *to;
            const std::string t = trim(edited());
            const long y = whole(t);
            // Four digits from 2000 to the year after the work year, or blank.
            if (!t.empty() && (!digits_only(t) || t.size() != 4 || y < 2000 || y > whole(year4_) + 1)) {
                beep();
                return f;
            }
            move_.reg_vintage = t;
            return Field::collar_from;
        }
        case Field::collar_from: {
            const int exit = edit(35, 30, -10, move_.reg_collar_from);
            if (auto to = back_or_esc(exit, Field::vintage)) return *to;
            move_.reg_collar_from = edited();
            return Field::collar_to;
        }
        case Field::collar_to: {
            const int exit = edit(36, 30, -10, move_.reg_collar_to);
            if (auto to = back_or_esc(exit, Field::collar_from)) return *to;
            move_.reg_collar_to = edited();
            return Field::capacity;
        }
        case Field::capacity: {
            const int exit = edit(37, 30, 7, trim(move_.reg_pack_capacity));
            if (auto to = back_or_esc(exit, Field::collar_to)) return *to;
            move_.reg_pack_capacity = trim(edited());
            return Field::cert_date;
        }
        case Field::cert_date:
            return ask_date(f, move_.reg_certificate_date, 38, 31, Field::capacity, Field::cert_number);
        case Field::cert_number: {
            const int exit = edit(39, 30, -15, move_.reg_certificate_number);
            if (auto to = back_or_esc(exit, Field::cert_date)) return *to;
            move_.reg_certificate_number = edited();
            return save();
        }
        default: return Field::number;
    }
}

}  // namespace qira::oilbook15
