// The entry form of one production: the article with its components and
// stock, then customer, committente, causale, date, notes, source tank, lot
// and pieces. Nothing is written here but the production counter typed over
// on F1.
#include <algorithm>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/makedesk/form_fields.h"
#include "programs/makedesk/lots.h"
#include "programs/makedesk/makedesk.h"
#include "programs/makedesk/screen_text.h"
#include "stock/components.h"
#include "stock/tank_check.h"
#include "stock/tank_marks.h"

namespace qira::makedesk {

using archives::fit;
using archives::trim;
using framework::format_mask;

namespace {

constexpr int kF2 = 2, kF3 = 3, kF4 = 4, kF5 = 5, kF6 = 6, kF8 = 8, kF9 = 9;


}  // namespace

archives::Artico MakeDesk::read_article(long code) {
    archives::Artico a;
    // Code zero or below means no article: the caller gets a default record and the archive is not
    // read.
    if (code <= 0) return a;
    archive.get(archives::Artico_slot, code);
    archives::L_6(archive.buffer(archives::Artico_slot), a);
    return a;
}

// Article numbers start at 1 and slots run from 1 to 15, so article 1 has records 1 to 15 and
// article 2 starts at record 16. The caller must pass an article of at least 1.
archives::Compo MakeDesk::read_slot(long article, int slot) {
    archive.get(archives::Compo_slot, (article - 1) * 15 + slot);
    archives::Compo c;
    archives::L_3(archive.buffer(archives::Compo_slot), c);
    return c;
}

// The number is not checked here; callers make sure it is above zero before asking.
archives::Cister MakeDesk::read_tank(long n) {
    archive.get(archives::Cister_slot, n);
    archives::Cister t;
    archives::L_82(archive.buffer(archives::Cister_slot), t);
    return t;
}

// Stock is the extra quantity plus initial plus loaded minus unloaded: 5 + 100 + 40 - 30 gives
// 115. A code outside the extra quantity table counts as having no extra, so the table may be
// shorter than the article archive.
float MakeDesk::article_stock(const archives::Artico& a, long code) const {
    const float extra = code >= 0 && code < static_cast<long>(extra_quantity_.size())
                            ? extra_quantity_[static_cast<size_t>(code)]
                            : 0.0f;
    return extra + a.art_stock_initial.value + a.art_stock_loaded.value - a.art_stock_unloaded.value;
}

// The highest production record that holds anything: the counter is never
// let below it, and a new production never lands on it.
long MakeDesk::last_production_on_file() {
    // Walks back from the end of the file, so the first record with content is the highest one; an
    // empty or wholly blank file gives 0.
    for (long k = archive.file(archives::Produ_slot).count(); k >= 1; --k) {
        archive.get(archives::Produ_slot, k);
        const std::string& bytes = archive.buffer(archives::Produ_slot).bytes();
        // The explicit length 2 keeps the NUL in the set of blank characters. Without it the
        // literal would end at the space, and a record filled with NULs would count as a
        // production.
        if (bytes.find_first_not_of(std::string(" \0", 2)) != std::string::npos) return k;
    }
    return 0;
}

// 1000: the counters, the article code and the main function keys.
int MakeDesk::r1000() {
    trace.enter(1000);
    show(2, 19, format_mask("#####", static_cast<int>(articles_)), 0, 11);
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    // The next number is only proposed, not stored: a counter of 41 shows 42.
    p_.number = archives::whole(counters.production_count) + 1;
    show(2, 77, format_mask("####", static_cast<int>(p_.number)), 0, 11);
    for (;;) {
        show_bar(bars_.main);
        const int key = edit(2, 13, 4, "", 1);
        long code = archives::whole(edited());
        switch (key) {
            case framework::kExitEsc: return framework::kExitStep;
            case framework::kExitUp:
                // The last record in use goes along as the limit for the typed counter. The form
                // is then left with step::article, since going round this loop would keep the old
                // p_.number, which is worked out only above it.
                retype_counter(2, 77, p_.number, last_production_on_file(), archives::Indfat_slot, 1,
                               "production_count");
                archive.O(archives::Indfat_slot);
                return step::article;
            case kF2: RICPRO(); return step::article;
            case kF3: CRMOV(); return step::article;
            case kF4: COART(); return step::article;
            case kF5: PARA(); return step::article;
            case kF6:
            case 7:
            case kF8:
            case kF9:
                if (articles_ == 0) {
                    beep();
                    continue;
                }
                code = r6000(key);
                if (code <= 0) continue;
                break;
            // The page keys ignore what was typed and step from p_.article, the article last
            // shown. At either end of the archive the key is passed over and the field is asked
            // again.
            case framework::kExitPageUp:
                if (p_.article <= 1) continue;
                code = p_.article - 1;
                break;
            case framework::kExitPageDown:
                if (p_.article >= articles_) continue;
                code = p_.article + 1;
                break;
            default: break;
        }
        // Runs one article after another without coming back to the code field. A page key on the
        // date field returns other_article, and the next code is one below or above the current
        // article: from 12, page up gives 11. A refused code returns to the field; any other
        // result ends the step.
        for (;;) {
            const int next = r1050(code);
            if (next == form_field::refused) break;  // the article code again
            if (next != form_field::other_article) return step::restart;
            code = p_.article + (pending_page_ == framework::kExitPageUp ? -1 : 1);
        }
    }
}

// 1050: the article checked, read and shown with its components; then the
// rest of the form.
int MakeDesk::r1050(long code) {
    trace.enter(1050);
    if (code < 1 || code > articles_ + 1) {
        beep();
        return form_field::refused;
    }
    // Loads article_, which the oil type, the labels and r54000 below all read, so it has to come
    // first.
    r22000(code);
    p_.article = code;
    // The second character of the register code decides: "AE" gives OE, "AV" gives OV, and a code
    // shorter than two characters gives an empty type. Lots of type 4 are built with it.
    p_.oil_type = article_.art_register_code.size() > 1 && article_.art_register_code[1] == 'E'   ? "OE"
                  : article_.art_register_code.size() > 1 && article_.art_register_code[1] == 'V' ? "OV"
                                                                                                   : "";
    // The texts in each of these three places have equal width, blanks included, so a new article
    // wipes out the label of the one before.
    show(13, 102, p_.oil_type == "OE" ? "ExtraVergine" : p_.oil_type == "OV" ? "Vergine     " : "            ", 0, 11);
    show(14, 102, trim(article_.art_organic) == "X" ? "Biologico   " : "            ", 0, 11);
    show(15, 102, trim(article_.art_cold_extracted) == "X" ? "Estratto a Freddo" : std::string(17, ' '), 0, 11);
    r10020();
    // r54000 computes the needs from p_.pieces, so the count of the previous production has to be
    // cleared before it is called.
    p_.pieces = 0;
    r54000();
    bool components = false;
    for (int i = 1; i <= 15; ++i) components = components || archives::whole(read_slot(code, i).comp_article.text) > 0;
    // An article without components cannot be produced. It is already on the screen and in
    // p_.article by now, so the page keys go on from it and can step past it.
    if (!components) {
        beep();
        return form_field::refused;
    }
    return form(form_field::customer);
}

// The fields from `field` on, until the production is executed or left.
int MakeDesk::form(int field) {
    // Each field function returns the field to go to next, forwards on a valid entry and backwards
    // on Up. A value that names no field here falls to the default case and ends the form.
    for (;;) {
        switch (field) {
            case form_field::customer: field = r1060(false); break;
            case form_field::principal: field = r1060(true); break;
            case form_field::causale: field = r1075(); break;
            case form_field::date: field = r1100(); break;
            case form_field::note1:
            case form_field::note2: {
                // Both notes share this branch: the first is on row 6 and the second on row 7.
                const bool first = field == form_field::note1;
                show_bar(bars_.empty);
                const int key = edit(first ? 6 : 7, 61, -58, first ? p_.note1 : p_.note2);
                if (key == framework::kExitEsc) return form_field::restart;
                if (key == framework::kExitUp) {
                    field = first ? form_field::date : form_field::note1;
                    break;
                }
                (first ? p_.note1 : p_.note2) = edited();
                show(first ? 6 : 7, 61, fit(edited(), 58), 0, 11);
                field = first ? form_field::note2 : form_field::tank;
                break;
            }
            case form_field::tank: field = r1120(); break;
            case form_field::lot: field = r1130(); break;
            case form_field::pieces: field = r1150(); break;
            default: return field;  // form_field::restart, form_field::done, form_field::other_article
        }
    }
}

// 1060 (customer) and 1070 (committente).
int MakeDesk::r1060(bool principal) {
    trace.enter(principal ? 1070 : 1060);
    const int row = principal ? 11 : 8;
    // A reference, so that the code below stores into the customer or the principal without
    // separate branches.
    long& value = principal ? p_.principal : p_.customer;
    for (;;) {
        show_bar(bars_.party);
        const int key = edit(row, 41, 4, std::to_string(value));
        if (key == framework::kExitEsc) return form_field::restart;
        // The customer is the first field, so Up there has nowhere to go back to and the typed
        // number is taken as it is on Enter.
        if (key == framework::kExitUp && principal) return form_field::customer;
        long n = archives::whole(edited());
        if (key == kF8 || key == kF9) {
            n = r6200(key);
            // A negative result from the search means nothing to store, and the field is asked
            // again. Zero is accepted and stored.
            if (n < 0) continue;
        }
        if (n < 0 || n > customers_) {
            beep();
            continue;
        }
        value = n;
        show(row, 41, format_mask("####", static_cast<int>(n)), 0, 11);
        show(row + 1, 28, customer_name(n), 0, 11);
        return principal ? form_field::causale : form_field::principal;
    }
}

// 1075: the causale, with the window of the usual ones.
int MakeDesk::r1075() {
    trace.enter(1075);
    // The window covers part of the form, so the saved screen is put back right after the edit,
    // before any of the returns below; otherwise ESC or Up would leave it open.
    framework::SavedScreen window =
        framework::FINAPRI(screen.screen(), framework::message_window(12, 38, 18, 94), "CAUSALE");
    show(13, 39, "L   - Confezionamento ed    Etichettatura conto Proprio", 0, 11);
    show(14, 39, "L1  - Confezionamento senza Etichettatura conto Proprio", 0, 11);
    show(15, 39, "TL  - Confezionamento ed    Etichettatura conto Terzi  ", 0, 11);
    show(16, 39, "TL1 - Confezionamento senza Etichettatura conto Terzi  ", 0, 11);
    // Proposed only when the causale is blank: TL with a customer, L when the customer is 0. One
    // already there is kept even if the customer is changed afterwards.
    if (trim(p_.causale).empty()) p_.causale = p_.customer > 0 ? "TL" : "L";
    show_bar(bars_.party);
    const int key = edit(14, 28, -8, trim(p_.causale));
    framework::FINCHIU(screen.screen(), std::move(window));
    if (key == framework::kExitEsc) return form_field::restart;
    if (key == framework::kExitUp) return form_field::principal;
    p_.causale = edited();
    show(14, 28, fit(p_.causale, 8), 0, 11);
    return form_field::date;
}

// 1100: the production date; the page keys change the article.
int MakeDesk::r1100() {
    trace.enter(1100);
    for (;;) {
        show_bar(bars_.date);
        // The field opens on the working date, not on p_.date, which is why Up has to draw p_.date
        // again before leaving.
        const int key = edit_date(4, 67, work.work_date, 0, 11, 1);
        if (key == framework::kExitEsc) return form_field::restart;
        if (key == framework::kExitUp) {
            show(4, 67, framework::DATBAR(p_.date), 0, 11);
            return form_field::causale;
        }
        if (key == framework::kExitPageUp) {
            if (p_.article <= 1) continue;
            // The key is kept for r1000, which turns it into the article before or after. The
            // check above guarantees that this article lies within the archive.
            pending_page_ = key;
            return form_field::other_article;
        }
        if (key == framework::kExitPageDown) {
            if (p_.article >= articles_) continue;
            pending_page_ = key;
            return form_field::other_article;
        }
        const std::string date = edited();
        if (date.empty() || framework::r21000(date) != 0) {
            beep();
            continue;
        }
        p_.date = date;
        return form_field::note1;
    }
}

// Each line sets the tank's value on the left against the article's on the right: category,
// organic mark, cold extraction mark. It is drawn before the tank is accepted, so a refusal can be
// understood from the screen.
void MakeDesk::show_tank(const archives::Cister& t) {
    show(12, 84, fit(t.tank_category.text, 2) + "- " + fit(article_category_, 2), 0, 11);
    show(13, 84, fit(t.tank_organic, 1) + " - " + fit(article_.art_organic, 1), 0, 11);
    show(14, 84, fit(t.tank_cold_extracted, 1) + " - " + fit(article_.art_cold_extracted, 1), 0, 11);
}

// 1120: the source tank, which must hold the article's oil.
int MakeDesk::r1120() {
    trace.enter(1120);
    for (;;) {
        show_bar(bars_.tank);
        const int key = edit(11, 62, -15, trim(p_.tank_text));
        if (key == framework::kExitEsc) return form_field::restart;
        if (key == framework::kExitUp) return form_field::note2;
        std::string text = edited();
        if (key == kF8) {
            const stock::TankCheckResult r = stock::LCIST(stock_, 0, 0);
            if (!r.error.empty()) notice("ATTENZIONE", r.error);
            // The choice only fills the field. The loop then asks again, so a chosen tank passes
            // the same checks as a typed one.
            if (r.choice > 0) p_.tank_text = std::to_string(r.choice);
            continue;
        }
        const long n = archives::whole(text);
        if (n < 0 || n > tanks_) {
            beep();
            continue;
        }
        // Tank 0 means no source tank: it skips the reading and the check, and this zero is the
        // stock shown for it.
        tank_stock_ = 0;
        archives::Cister t;
        if (n > 0) {
            t = read_tank(n);
            tank_stock_ = t.tank_stock;
            show_tank(t);
            if (!stock::tank_accepts(t, article_category_, article_.art_organic, article_.art_cold_extracted,
                                     stock::TankUse::draw)) {
                beep();
                continue;
            }
        }
        // Stored only once the tank is accepted, so a refused one leaves the previous tank in the
        // production.
        p_.tank_text = text;
        p_.tank = n;
        // Lot type 4 numbers its lots per tank, from the tank's own last lot number; the other
        // types show the general lot counter. Passing this field again reloads the tank's number.
        const bool per_tank = fit(settings.par_lot_pattern, 1) == "4";
        if (per_tank) tank_progressive_ = n > 0 ? archives::whole(t.tank_lot_number.value) : 0;
        archive.get(archives::Indfat_slot, 1);
        archives::Indfat counters;
        archives::L_11(archive.buffer(archives::Indfat_slot), counters);
        const long progressive = per_tank ? tank_progressive_ : archives::whole(counters.last_lot_no.value);
        show(18, 90, format_mask("#####", static_cast<int>(progressive)), 0, 11);
        show(11, 94, " Giacenza Kg: " + format_mask("######.##", tank_stock_) + " ", 0, 11);
        return form_field::lot;
    }
}

// 1130: the lot, built by the lot type on F9.
int MakeDesk::r1130() {
    trace.enter(1130);
    for (;;) {
        show_bar(bars_.lot);
        const int key = edit(18, 73, -15, trim(p_.lot));
        if (key == framework::kExitEsc) return form_field::restart;
        if (key == framework::kExitUp) return form_field::tank;
        const std::string type = fit(settings.par_lot_pattern, 1);
        // Without F9, or when the setting names none of the four types, the text in the field is
        // the lot as typed.
        if (key != kF9 || (type != "1" && type != "2" && type != "3" && type != "4")) {
            p_.lot = edited();
            show(18, 73, fit(p_.lot, 15), 0, 11);
            return form_field::pieces;
        }
        if (type == "1") {
            archive.get(archives::Indfat_slot, 1);
            archives::Indfat counters;
            archives::L_11(archive.buffer(archives::Indfat_slot), counters);
            // The counter is read but not written, so building the lot again gives the same number
            // while the counter stands. built_ keeps the lot with its type and number.
            const long next = archives::whole(counters.last_lot_no.value) + 1;
            built_ = {lot_of_type1(next, p_.date), 1, next};
        } else if (type == "2") {
            built_ = {lot_of_type2(p_.date), 2, 0};
        } else if (type == "3") {
            built_ = {lot_of_type3(p_.date), 3, 0};
        } else {
            // Raised in memory only: from 7, the first F9 builds with 8 and a second one with 9.
            ++tank_progressive_;
            // With no tank there is no lot year to read, and the lot is built from an empty one.
            const std::string year = p_.tank > 0 ? read_tank(p_.tank).tank_lot_year : std::string();
            built_ = {lot_of_type4(year, p_.oil_type, tank_progressive_), 4, tank_progressive_};
        }
        p_.lot = built_.lot;
        show(18, 73, fit(p_.lot, 15), 0, 11);
        // Type 1 goes back to the tank field; the other types stay here with the built lot in the
        // field, to be confirmed or changed.
        if (type == "1") return form_field::tank;
    }
}

// 1150: the pieces to produce, then the availability check.
int MakeDesk::r1150() {
    trace.enter(1150);
    for (;;) {
        show_bar(bars_.empty);
        show(20, 87, std::string(7, ' '), 0, 11);
        const int key = edit(20, 87, 6, std::to_string(p_.pieces));
        if (key == framework::kExitEsc) return form_field::restart;
        if (key == framework::kExitUp) return form_field::lot;
        const long pieces = archives::whole(edited());
        // At least one piece is required; zero, which is also what the field starts from, just
        // asks again.
        if (pieces <= 0) continue;
        p_.pieces = pieces;
        show(20, 87, format_mask("###,###", static_cast<int>(pieces)), 0, 11);
        // The result of the availability check is handed to form() as the next field or as the end
        // of the form.
        return r1200();
    }
}

// 22000: the current article and its stock.
void MakeDesk::r22000(long code) {
    // These three members describe the same article and must change together: the tank check
    // compares the category, and r54000 shows the stock.
    article_ = read_article(code);
    stock_now_ = article_stock(article_, code);
    article_category_ = trim(article_.art_oil_category);
}

// 54000 and 54700: the article, its stock and its component rows with the
// need for the pieces; the production cost of one piece.
void MakeDesk::r54000() {
    trace.enter(54000);
    const long code = p_.article;
    bool components = false;
    for (int i = 1; i <= 15; ++i) components = components || archives::whole(read_slot(code, i).comp_article.text) > 0;
    if (components) show(6, 3, " [ Componenti ] ", 0, 11);
    show(2, 13, format_mask("####", static_cast<int>(code)), 0, 11);
    show(4, 3, fit(archives::nul_to_blank(article_.art_description), 55), 0, 11);
    show(2, 56, fit(article_.art_unit, 2), 0, 11);
    show(20, 83, fit(article_.art_unit, 2), 0, 11);
    show(12, 14, format_mask("#,###,###.##", article_.art_stock_initial.value), 0, 11);
    show(13, 14, format_mask("#,###,###.##", article_.art_stock_loaded.value), 0, 11);
    show(14, 14, format_mask("#,###,###.##", article_.art_stock_unloaded.value), 0, 11);
    show(15, 14, format_mask("#,###,###.##", stock_now_), 0, 11);
    const archives::Artico product = article_;
    double cost = 0;
    // Cleared first because empty slots are skipped below and must read as no need. The index is
    // the slot number, 1 to 15.
    needed_.fill(0);
    for (int i = 1; i <= 15; ++i) {
        const archives::Compo slot = read_slot(code, i);
        const long component = archives::whole(slot.comp_article.text);
        if (component <= 0) continue;
        // 54700: row i.
        const archives::Artico c = read_article(component);
        const float stock = article_stock(c, component);
        const double need = stock::component_need(slot.comp_qty.text, p_.pieces);
        needed_[static_cast<size_t>(i)] = static_cast<float>(need);
        // The row follows the slot, from 28 for slot 1 to 42 for slot 15, so an empty slot leaves
        // a gap instead of moving the later ones up.
        const int row = 27 + i;
        show(row, 6, format_mask("####", static_cast<int>(component)), 0, 11);
        show(row, 11, fit(archives::nul_to_blank(c.art_description), 26), 0, 11);
        show(row, 38, fit(c.art_unit, 2), 0, 11);
        show(row, 41, format_mask("######.######", archives::read_number(slot.comp_qty.text)), 0, 11);
        // Stock at zero or below changes colour by itself, whatever the need. The need changes
        // colour only when it exceeds the stock: 50 needed with 50 in stock keeps the normal
        // colours.
        const bool empty = stock <= 0;
        show(row, 55, format_mask("##,###,###.##", stock), empty ? 14 : 0, empty ? 4 : 11);
        const bool short_of = need > stock;
        show(row, 69, format_mask("##,###,###.##", need), short_of ? 14 : 0, short_of ? 4 : 11);
        // Uses the quantity for one piece, not the need, so the cost does not depend on p_.pieces:
        // 2 at 0.15 and 1 at 0.30 make 0.60.
        cost += archives::read_number(slot.comp_qty.text) * c.art_last_cost.value;
    }
    article_ = product;
    // Replaces whatever cost was there, so a caller that wants a different one has to set it after
    // this call.
    p_.unit_cost = cost;
    show(44, 1, " Costo di produzione per " + fit(article_.art_unit, 2) + ": " + format_mask("##,###,###.###", cost),
         0, 11);
}

}  // namespace qira::makedesk
