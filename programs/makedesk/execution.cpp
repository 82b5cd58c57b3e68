// The execution of a production: the availability of every component and of
// the tank's oil, the confirmation, the designation data of PDO and PGI
// articles, and the writes. The numbers (production, lot progressive,
// document) are each taken under their record's lock when they are
// written, one field at a time; the stock moves field by field under the
// article's lock. A failed write stops the execution with a message.
#include <algorithm>
#include <stdexcept>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/makedesk/form_fields.h"
#include "programs/makedesk/lots.h"
#include "programs/makedesk/makedesk.h"
#include "programs/makedesk/production_document.h"
#include "programs/makedesk/production_record.h"
#include "stock/components.h"

namespace qira::makedesk {

using archives::fit;
using archives::trim;
using framework::format_mask;

namespace {

// Adds `delta` to an article's loads or unloads, written without a leading
// blank as the article card keeps them.
void add_to_article(archives::Archive& archive, long article, std::string_view field, double delta) {
    archives::change_field(archive, archives::Artico_slot, article, field, [&](std::string_view stored) {
        return archives::number_text(static_cast<float>(archives::read_number(stored) + delta));
    });
}

}  // namespace

bool MakeDesk::designated() const {
    return trim(article_.art_flag_647) == "X" || trim(article_.art_flag_648) == "X";
}

// 1200: every component against its stock; the oil of slot 1 against the
// tank, which blocks.
int MakeDesk::r1200() {
    trace.enter(1200);
    bool shortage = false;
    for (int i = 1; i <= 15; ++i) {
        const archives::Compo slot = read_slot(p_.article, i);
        const long component = archives::whole(slot.comp_article.text);
        if (component <= 0) continue;
        const archives::Artico c = read_article(component);
        const double need = stock::component_need(slot.comp_qty.text, p_.pieces);
        needed_[static_cast<size_t>(i)] = static_cast<float>(need);
        const bool cost_item = trim(c.art_alt_code) == "COSTO";
        const bool short_of = !cost_item && article_stock(c, component) < need;
        shortage = shortage || short_of;
        show(27 + i, 69, format_mask("##,###,###.##", need), short_of ? 14 : 0, short_of ? 4 : 11);
        if (i == 1 && tank_stock_ < need) {
            beep();
            show(14, 102, format_mask("##,###,###.##", need) + " ", 14, 4);
            return form_field::lot;
        }
    }
    r22000(p_.article);
    return r1300(shortage);
}

// 1300: the outcome and the question.
int MakeDesk::r1300(bool shortage) {
    trace.enter(1300);
    if (shortage) beep();
    for (;;) {
        framework::SavedScreen window =
            framework::FINAPRI(screen.screen(), framework::alert_window(37, 20, 44, 81), "ATTENZIONE!!!");
        const console::Attr text = console::make_attr(15, 12);
        const int fg = text & 15, bg = text >> 4;
        if (shortage) {
            show(38, 22, "Uno o piu'  Articoli  non hanno la necessaria giacenza per", fg, bg);
            show(40, 22, "soddisfare la richiesta di produzione.                    ", fg, bg);
        } else {
            show(38, 22, "TUTTO OK!                                                 ", fg, bg);
            show(40, 22, "La fase di produzione puo' essere avviata.                ", fg, bg);
        }
        show_bar(bars_.empty);
        const std::string question = "ESEGUO LA FASE DI PRODUZIONE [S/N]: ";
        show(42, 22, question, fg, bg);
        const int key = edit(42, 22 + static_cast<int>(question.size()), -1, "N");
        const std::string answer = archives::upper_case(trim(edited()));
        framework::FINCHIU(screen.screen(), std::move(window));
        if (key == framework::kExitEsc) return form_field::restart;
        if (key == framework::kExitUp || answer == "N") return form_field::date;
        if (answer == "S") break;
        beep();
    }
    if (designated()) return r1310();
    p_.collar_from.clear();
    p_.collar_to.clear();
    p_.capacity.clear();
    p_.vintage.clear();
    return r1400();
}

// 1310 to 1340: collar serials, package capacity and vintage.
int MakeDesk::r1310() {
    trace.enter(1310);
    int f = 0;
    for (;;) {
        show_bar(bars_.empty);
        int key = 0;
        switch (f) {
            case 0: key = edit(27, 108, -10, trim(p_.collar_from)); break;
            case 1: key = edit(28, 108, -10, trim(p_.collar_to)); break;
            case 2:
                if (archives::read_number(p_.capacity) == 0) p_.capacity = trim(article_.art_conversion.text);
                key = edit(30, 112, 6, trim(p_.capacity));
                break;
            default: key = edit(32, 114, 4, trim(p_.vintage)); break;
        }
        if (key == framework::kExitEsc) return form_field::restart;
        if (key == framework::kExitUp) {
            if (f == 0) return form_field::pieces;
            --f;
            continue;
        }
        const std::string typed = trim(edited());
        switch (f) {
            case 0: p_.collar_from = typed; break;
            case 1: p_.collar_to = typed; break;
            case 2:
                p_.capacity = typed;
                show(30, 112, format_mask("##.###", archives::read_number(typed)), 0, 11);
                break;
            default: p_.vintage = typed; return r1400();
        }
        ++f;
    }
}

// 1400: the writes. The production number, then the lot progressive, then
// the stock, the production record and, when the settings ask for it, the
// production document with the registered mark after it; all of them or,
// when one fails, none.
int MakeDesk::r1400() {
    trace.enter(1400);
    std::string said;
    try {
        // Every write of the production, whole or not at all.
        save_whole([&] {
            const long p = archives::take_next(archive, archives::Indfat_slot, 1, "production_count", last_production_on_file() + 1);
            p_.number = p;
            const std::string type = fit(settings.par_lot_pattern, 1);
            const bool kept = !built_.lot.empty() && trim(p_.lot) == trim(built_.lot);
            if (type == "1" && built_.type == 1) {
                archives::change_field(archive, archives::Indfat_slot, 1, "last_lot_no", [&](std::string_view stored) {
                    const long held = archives::whole(stored);
                    if (built_.progressive == held + 1) return std::to_string(held + 1);
                    if (!kept) return std::string(stored);
                    // Another terminal took this progressive since F9: the next one.
                    const long taken = std::max(held + 1, built_.progressive);
                    if (taken != built_.progressive) {
                        p_.lot = lot_of_type1(taken, p_.date);
                        said = "Lotto gia' usato, assegnato: " + p_.lot;
                    }
                    return std::to_string(taken);
                });
            } else if (type == "4" && p_.tank > 0 && advances_tank_progressive(p_.lot)) {
                const std::string year = read_tank(p_.tank).tank_lot_year;
                archives::change_field(archive, archives::Cister_slot, p_.tank, "tank_lot_number",
                                       [&](std::string_view stored) {
                                           const long taken = archives::whole(stored) + 1;
                                           if (kept && built_.type == 4 && built_.progressive != taken) {
                                               p_.lot = lot_of_type4(year, p_.oil_type, taken);
                                               said = "Lotto gia' usato, assegnato: " + p_.lot;
                                           }
                                           return std::to_string(taken);
                                       });
            }
            built_ = {};

            // The stock: the product loaded, every component unloaded by its need.
            add_to_article(archive, p_.article, "art_stock_loaded", static_cast<double>(p_.pieces));
            ProductionDocument doc;
            doc.lines[1] = {p_.article, static_cast<double>(p_.pieces)};
            for (int i = 1; i <= 15; ++i) {
                const archives::Compo slot = read_slot(p_.article, i);
                const long component = archives::whole(slot.comp_article.text);
                if (component <= 0) continue;
                const double need = stock::component_need(slot.comp_qty.text, p_.pieces);
                add_to_article(archive, component, "art_stock_unloaded", need);
                if (i == 1) doc.lines[0] = {component, need};
            }

            write_production(archive, p, p_);
            if (settings.par_pr_movements == "S") {
                doc.date = p_.date;
                doc.customer = p_.customer;
                doc.principal = p_.principal;
                doc.causale = p_.causale;
                doc.lot = p_.lot;
                doc.tank = p_.tank_text;
                doc.oil_kind = article_.art_register_code.size() > 1 ? article_.art_register_code[1] : ' ';
                doc.first_production = p;
                doc.vintage = p_.vintage;
                WDOC(archive, doc);
                archives::change_field(archive, archives::Produ_slot, p, "prod_registered",
                                       [](std::string_view) { return std::string("X"); });
            }
        });
    } catch (const std::exception& e) {
        // What was written is taken back: the production is not made.
        notice("PRODUZIONE NON ESEGUITA", e.what());
        return form_field::restart;
    }
    if (!said.empty()) notice("ATTENZIONE", said);
    return form_field::done;
}

}  // namespace qira::makedesk
