// The 20 rows of a list: drawing, totals and the entry of each row's
// fields, with the gross and tare proposals and the automatic lot.

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "programs/ZEZIRERA/code_field.h"
#include "programs/ZEZIRERA/row_values.h"
#include "programs/ZEZIRERA/screen_layout.h"
#include "programs/ZEZIRERA/zezirera.h"

namespace qira::zezirera {

using archives::trim;
using framework::format_mask;

namespace {

// The text is kept as it was typed, but a value of 0 gives an empty string, so the field opens
// empty and not with a 0 to delete.
std::string shown_value(std::string_view text) {
    const std::string t = trim(text);
    return archives::read_number(t) != 0 ? t : std::string();
}

}  // namespace

float Zezirera::row_amount(int k) const {
    // Rows are numbered from 1 here and in the other row methods, while the array starts at 0.
    // With a price of 2, a gross of 500 and a tare of 20 the amount is 960; without an article it
    // is 0 whatever the other fields hold.
    const archives::Distin& row = list_.rows[static_cast<size_t>(k - 1)];
    return row_article(row) > 0 ? row.row_price.value * row_net(row) : 0.0F;
}

// 25000: the header's customer and consignee, the mark, the rows.
void Zezirera::r25000(bool quiet) {
    trace.enter(25000);
    const long customer = archives::whole(trim(list_.header.pallet_customer.text));
    customer_record_ = read_party(customer);
    if (customer > 0 && !quiet) {
        show(2, 22, format_mask("####", static_cast<int>(customer)), 15, 1);
        r26000();
    } else {
        show_consignee_panel();
    }
    // The quiet pass stops before the rows are drawn, but totals_ and amount_total_ are still
    // brought up to date.
    if (quiet) return r27000(true);
    show(11, 26, archives::fit(list_.header.pallet_delivery_note_made, 1), layout::shown_fg, layout::shown_bg);
    if (archives::read_number(trim(list_.header.pallet_date)) != 0)
        show(6, 2, framework::DATBAR(list_.header.pallet_date), layout::shown_fg, layout::shown_bg);
    for (int k = 1; k <= kRowsPerList; ++k) draw_row(k);
    r27000(false);
}

// One row drawn from its fields: empty cells for values of 0 or less.
void Zezirera::draw_row(int k) {
    const archives::Distin& row = list_.rows[static_cast<size_t>(k - 1)];
    const int y = layout::first_row + k - 1;
    // The empty cells go first and wipe what the row showed before, so the tests below need only
    // draw the values that are there. The first two characters of the row are left as they are.
    show(y, 3, layout::empty_row(k).substr(2, 70), layout::row_fg, layout::row_bg);
    show(y, layout::net, layout::empty_row(k).substr(72), layout::row_fg, layout::row_bg);
    const long article = row_article(row);
    // Without an article the other fields stay undrawn even when they hold something; r27000 still
    // adds their packages and weights.
    if (article <= 0) return;
    const archives::Artico a = read_article(article);
    const int fg = layout::row_fg, bg = layout::row_bg;
    show(y, layout::article, format_mask("####", static_cast<int>(article)), fg, bg);
    show(y, layout::description, archives::fit(a.art_description, 25), fg, bg);
    const long calibre = archives::whole(trim(row.row_calibre));
    if (calibre > 0) show(y, layout::calibre, archives::fit(read_calibre(archive, calibre).calibre_name, 5), fg, bg);
    if (row.row_packages.value > 0) show(y, layout::packages, format_mask("#####", row.row_packages.value), fg, bg);
    if (row_gross(row) > 0) show(y, layout::gross, format_mask("######", row_gross(row)), fg, bg);
    if (row.row_packaging.value > 0) show(y, layout::packaging, format_mask("####", row.row_packaging.value), fg, bg);
    if (row_tare(row) > 0) show(y, layout::tare, format_mask("######", row_tare(row)), fg, bg);
    if (row_net(row) > 0) show(y, layout::net, format_mask("######", row_net(row)), layout::derived_fg, layout::derived_bg);
    if (row.row_price.value > 0) show(y, layout::price, format_mask("###,###.##", row.row_price.value), fg, bg);
    if (!trim(row.row_lot).empty()) show(y, layout::lot, archives::fit(row.row_lot, 10), fg, bg);
    if (row_amount(k) > 0)
        show(y, layout::amount, format_mask("###,###.##", row_amount(k)), layout::derived_fg, layout::derived_bg);
}

// An emptied row: its fields blank and its cells cleared.
void Zezirera::blank_row(int k) {
    // Just the list in memory changes here; the records on file keep the old row until the list is
    // saved.
    list_.rows[static_cast<size_t>(k - 1)] = archives::Distin{};
    draw_row(k);
}

// 27000: the column totals and the amount total, recomputed from the rows
// each time so that they follow every row typed.
void Zezirera::r27000(bool quiet) {
    totals_ = {};
    amount_total_ = 0;
    for (int k = 1; k <= kRowsPerList; ++k) {
        const archives::Distin& row = list_.rows[static_cast<size_t>(k - 1)];
        totals_.packages += row.row_packages.value;
        totals_.gross += row_gross(row);
        totals_.tare += row_tare(row);
        totals_.net += row_net(row);
        // An amount counts only when above 0, while packages and weights are added from each row
        // as they stand. The amount total can therefore differ from the sum of price by net over
        // rows with a negative result.
        if (row_amount(k) > 0) amount_total_ += row_amount(k);
    }
    // The sums are already set at this point, so a quiet call serves callers that need the figures
    // without the drawing.
    if (quiet) return;
    const int fg = layout::total_fg, bg = layout::total_bg, y = layout::totals;
    show(y, 1, layout::totals_row(), fg, bg);
    show(y, layout::packages, format_mask("#####", totals_.packages), fg, bg);
    show(y, layout::gross, format_mask("######", totals_.gross), fg, bg);
    show(y, layout::tare, format_mask("######", totals_.tare), fg, bg);
    show(y, layout::net, format_mask("######", totals_.net), fg, bg);
    show(y, layout::amount, format_mask("###,###.##", amount_total_), fg, bg);
}

// 199 to 300: the rows from `from_row` on; after row 20 the list is saved.
int Zezirera::r199(int from_row) {
    trace.enter(199);
    // f is the field being entered: 0 article, 1 calibre, 2 packages, 3 gross, 4 packaging, 5
    // tare, 6 price, 7 lot. A case that breaks without changing f or k is entered again on the
    // next turn, which is how refused input and a pick without a choice ask for the same field
    // once more.
    int k = from_row, f = 0;
    while (k <= kRowsPerList) {
        archives::Distin& row = list_.rows[static_cast<size_t>(k - 1)];
        const int y = layout::first_row + k - 1;
        // ESC leaves r199 by an exception, so the cases need no test for it; going up sets the
        // field before and returns true, on which the case breaks. It has to be called before the
        // typed text is read, so that going back does not store what was typed in the field being
        // left.
        const auto back_or_esc = [&](int exit, int previous) {
            if (exit == framework::kExitEsc) throw framework::Jump{step::redraw};
            if (exit == framework::kExitUp) {
                f = previous;
                return true;
            }
            return false;
        };
        switch (f) {
            case 0: {
                const int got = article_field(k);
                // article_field returns its steps negated to tell them from the results 0, 1 and
                // 2; the sign is turned back for the caller. This holds as long as the steps are
                // numbers above 0.
                if (got < 0) return -got;  // a step: back to the customer, save, ESC
                // An empty article clears the row and moves down with f still 0, so Enter on empty
                // rows walks to the end of the list and on to the save.
                if (got == 0) {
                    blank_row(k);
                    ++k;
                } else if (got == 1) {
                    f = 1;
                } else {
                    // The result 2 comes only from rows after the first, so k cannot fall below 1
                    // here.
                    --k;  // F1: the article of the row above
                }
                break;
            }
            case 1: {
                show_bar(bar_lookup_);
                // A row without a calibre is offered 1, the empty calibre. A 0 typed over it is
                // accepted and stored, with the cell left blank, but becomes 1 again the next time
                // the field is entered.
                if (archives::whole(trim(row.row_calibre)) == 0) row.row_calibre = "1";
                const int exit = edit(y, layout::calibre, -5, trim(row.row_calibre));
                if (back_or_esc(exit, 0)) break;
                long n = 0;
                if (exit == 9) {
                    n = r6300();
                    if (n < 1) break;
                } else {
                    const std::string typed = trim(edited());
                    if (!digits_only(typed)) {
                        beep();
                        break;
                    }
                    n = archives::whole(typed);
                }
                // Refreshed for typed numbers too, so that a calibre just added at another
                // terminal passes the range check.
                refresh_counts();
                if (n < 0 || n > counts_.calibres) {
                    beep();
                    break;
                }
                row.row_calibre = std::to_string(n);
                show(y, layout::calibre,
                     n == 0 ? std::string(5, ' ') : archives::fit(read_calibre(archive, n).calibre_name, 5),
                     layout::shown_fg, layout::shown_bg);
                f = 2;
                break;
            }
            case 2: {
                show_bar(bar_blank_);
                const int exit = edit(y, layout::packages, 5, shown_value(row.row_packages.text));
                if (back_or_esc(exit, 1)) break;
                const float v = archives::read_single(edited());
                if (v < 0) {
                    beep();
                    break;
                }
                // Text and value are set together because both are used later: the field reopens
                // with the text, while totals and weight proposals use the value.
                row.row_packages = {trim(edited()), v};
                f = 3;
                break;
            }
            case 3: {
                show_bar(bar_blank_);
                const float unit_weight = read_article(row_article(row)).art_pack_size.value;
                // The gross is proposed only for a new list with local_party_ set and an article
                // with a pack size: 10 by 48 packages gives 480. This happens at each entry into
                // the field, so coming back from the packaging puts the proposal in place of a
                // gross typed by hand.
                if (is_new_list() && local_party_ && unit_weight > 0) {
                    const std::string proposed = weight_text(unit_weight * row.row_packages.value, 6);
                    // An empty text means that the weight does not fit in 6 digits, as with
                    // 1000000; the gross already in the row is then kept and offered.
                    if (proposed.empty()) {
                        notice("ATTENZIONE", "Il peso lordo proposto non sta in 6 cifre: scriverlo a mano");
                    } else {
                        row.row_gross_kg = proposed;
                    }
                }
                const int exit = edit(y, layout::gross, 6, shown_value(row.row_gross_kg));
                if (back_or_esc(exit, 2)) break;
                if (archives::read_single(edited()) < 0) {
                    beep();
                    break;
                }
                row.row_gross_kg = trim(edited());
                f = 4;
                break;
            }
            case 4: {
                show_bar(bar_lookup_);
                const int exit = edit(y, layout::packaging, 4, shown_value(row.row_packaging.text));
                if (back_or_esc(exit, 3)) break;
                long n = 0;
                if (exit == 9) {
                    n = r6400();
                    if (n < 1) break;
                } else {
                    n = archives::whole(trim(edited()));
                }
                refresh_counts();
                if (n < 0 || n > counts_.packagings) {
                    beep();
                    break;
                }
                // Number 0 means no packaging: text and value are emptied together, and a tare
                // already in the row stays.
                row.row_packaging = {n > 0 ? std::to_string(n) : std::string(), static_cast<float>(n)};
                if (n == 0) {
                    show(y, layout::packaging, std::string(4, ' '), layout::row_fg, layout::row_bg);
                } else {
                    const archives::Imbal p = read_packaging(archive, n);
                    show(y, layout::packaging, format_mask("####", static_cast<int>(n)), layout::shown_fg,
                         layout::shown_bg);
                    // The tare is the packaging's weight by the number of packages, rounded to
                    // whole kilograms: 0.35 by 48 is 16.8 and becomes 17. Unlike the gross, it is
                    // proposed for existing lists too. It is a starting value that the next field
                    // lets the user change.
                    const std::string tare =
                        weight_text(framework::ROUND(p.packaging_weight_kg.value * row.row_packages.value, 0), 6);
                    if (!tare.empty()) row.row_tare_kg = tare;
                }
                f = 5;
                break;
            }
            case 5: {
                show_bar(bar_blank_);
                const int exit = edit(y, layout::tare, 6, shown_value(row.row_tare_kg));
                if (back_or_esc(exit, 4)) break;
                const float tare = archives::read_single(edited());
                // A tare equal to the gross is accepted and gives a net of 0. The row's gross must
                // be settled before this test; when it is changed later, the entry passes through
                // packaging and tare again, so the new gross is checked as well.
                if (tare < 0 || tare > row_gross(row)) {
                    beep();
                    notice("ATTENZIONE", "La tara non puo' superare il peso lordo");
                    break;
                }
                row.row_tare_kg = trim(edited());
                f = 6;
                break;
            }
            case 6: {
                show_bar(bar_blank_);
                const int exit = edit(y, layout::price, 10, shown_value(row.row_price.text));
                if (back_or_esc(exit, 5)) break;
                row.row_price = {trim(edited()), archives::read_single(edited())};
                // The price is the last figure of the row, so net, amount and column totals can
                // now be drawn with their final values.
                draw_row(k);
                r27000(false);
                f = 7;
                break;
            }
            case 7: {
                show_bar(bar_lot_);
                const int exit = edit(y, layout::lot, -10, trim(row.row_lot));
                if (back_or_esc(exit, 6)) break;
                if (exit == 9) {
                    // F9 fills in the lot made from the article's lot and the work date, but f
                    // stays 7: the field opens again with it, to be confirmed or changed.
                    row.row_lot = automatic_lot(read_article(row_article(row)).art_lot, work.work_date);
                    break;
                }
                row.row_lot = trim(edited());
                draw_row(k);
                ++k;
                f = 0;
                break;
            }
        }
    }
    return r400(0);
}

// 200: the row's article. 0 empties the row, 1 goes on to the calibre, 2
// back to the row above; a negative value is the step to go to.
int Zezirera::article_field(int k) {
    archives::Distin& row = list_.rows[static_cast<size_t>(k - 1)];
    const int y = layout::first_row + k - 1;
    for (;;) {
        show_bar(bar_article_);
        int exit = edit(y, layout::article, -4, trim(row.row_variety));
        const std::string typed = trim(edited());
        // An apostrophe or an asterisk typed alone and confirmed with Enter works as F8 or F9, the
        // pick by description or by code.
        if (exit == framework::kExitEnter && typed == "'") exit = 8;
        if (exit == framework::kExitEnter && typed == "*") exit = 9;
        if (exit == framework::kExitUp) return k > 1 ? 2 : -step::customer;
        // r400 is given the key itself and answers with the step to go to, negated here like the
        // other steps.
        if (exit == 2 || exit == 3 || exit == 7) return -r400(exit);
        if (exit == framework::kExitEsc) return -step::redraw;
        long n = 0;
        if (exit == 8 || exit == 9) {
            n = r6100(exit);
            if (n < 1) continue;
        } else if (typed.size() > 1 && typed[0] == '*') {
            // An asterisk followed by text looks for an alternative code that begins with that
            // text, upper and lower case being different. The first in record order wins: for *AB,
            // article 7 with AB12 is taken before article 30 with AB01. The loop stops as soon as
            // n is set.
            const std::string prefix = typed.substr(1);
            for (long a = 1; a <= articles_ && n == 0; ++a)
                if (read_article(a).art_alt_code.compare(0, prefix.size(), prefix) == 0) n = a;
            if (n == 0) continue;
        } else {
            if (!digits_only(typed)) {
                beep();
                continue;
            }
            // An empty field counts as 0, which below makes r199 blank the row.
            n = typed.empty() ? 0 : archives::whole(typed);
            if (n > articles_) {
                beep();
                continue;
            }
        }
        if (n == 0) return 0;
        // Only the article number changes; calibre, packages, weights, price and lot of the row
        // stay and are offered as the entry goes on through their fields.
        row.row_variety = std::to_string(n);
        show(y, layout::article, format_mask("####", static_cast<int>(n)), layout::shown_fg, layout::shown_bg);
        show(y, layout::description, archives::fit(read_article(n).art_description, 25), layout::row_fg,
             layout::row_bg);
        return 1;
    }
}

}  // namespace qira::zezirera
