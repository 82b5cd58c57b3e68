// The ten price lists of the card (1395 to A1440), each a markup on the last
// cost and a price without VAT, and the grams box after them (1445 to 1465).
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "programs/itemdesk/card_fields.h"
#include "programs/itemdesk/itemdesk.h"

namespace qira::itemdesk {

namespace {

// Walks the operator through the price part of the card with a single index: below 20, even values
// are markups and odd ones prices, and 20 to 24 are the grams box when it is in use. Accepted
// entries go into card_ as text and value together, and the figures are then shown again. Escape
// returns to redraw, up goes back one field, and F2 or the end of the walk leads to r1490, which
// writes the card.
constexpr int kF2 = 2, kF4 = 4, kF9 = 9;
constexpr int kListFields = 20;  // markup and price of lists 1 to 10
constexpr int kGramsRows[] = {32, 33, 34, 36, 37};

}  // namespace

// Both masks are 15 characters wide, the same width as the dots and blanks drawn in the box, so
// the figures line up with either number of decimals.
std::string ItemDesk::grams_mask() const {
    return price_decimals_ == 4 ? "##,###,###.####" : " ##,###,###.## ";
}

// The grams box: grams, processing, tag, sale price and cost, and the margin.
void ItemDesk::show_grams_box() {
    const char* labels[] = {"Grammi     :", "Lavorazione:", "Cartellino :", "", "Vendita    :", "Costo      :",
                            "Ricavo     :"};
    for (int i = 0; i < 7; ++i) {
        if (i == 3) {
            show(35, 2, std::string(28, '\xc4'), 7, 0);
            continue;
        }
        show(32 + i, 2, archives::fit(labels[i], 13) + std::string(15, '\xfa'), 7, 0);
    }
    const std::string mask = grams_mask();
    // Row 35 is taken by the rule, so kGramsRows jumps from 34 to 36 and the fourth amount, the
    // sale price, lands below it.
    for (int i = 0; i < 4; ++i) show(kGramsRows[i], 15, framework::format_mask(mask, card_.art_amount[static_cast<size_t>(i)].value), 7, 0);
    show(37, 15, framework::format_mask(mask, card_.art_last_cost.value), 7, 0);
    // The margin is computed for display and not stored: a sale price of 50 with a cost of 30
    // shows 20.
    show(38, 15, framework::format_mask(mask, card_.art_amount[3].value - card_.art_last_cost.value), 12, 0);
}

// The walk of the lists from `from_field` (0 is markup 1) and then the grams
// box; the save follows.
int ItemDesk::price_lists(int from_field) {
    int index = from_field;
    const int last = grams_box_ ? kListFields + 5 : kListFields;
    while (index < last) {
        int exit = 0;
        if (index < kListFields) {
            // Index 0 is list 1 on row 37, and index 19 is list 10 on row 46.
            const int list = index / 2 + 1, row = 36 + list;
            if (index % 2 == 0) {
                trace.enter(list <= 5 ? "1395" : "A1395");
                show_bar(bars_.recalculate);
                if (index == 0) show(46, 51, "     F2  Salva     ", 12, 14);
                exit = edit(row, 91, 5, archives::trim(markup(list).text));
                // Escape and up leave before take_entry, so what was typed in this field is not
                // taken into the card.
                if (exit == framework::kExitEsc) return step::redraw;
                if (exit == framework::kExitUp) {
                    if (index == 0) return walk(provenance);
                    --index;
                    continue;
                }
                const float value = archives::read_single(edited());
                // Lists 1 and 6 may have a markup above 99.99. The check comes before the entry is
                // taken, so a refused one leaves the old markup and the same field is asked again.
                if (list != 1 && list != 6 && value > 99.99f) {
                    beep();
                    continue;
                }
                take_entry(markup(list).text);
                markup(list).value = value;
                // Only F4 carries the markup into the price: a cost of 50 with a markup of 20
                // gives 50 * 20 / 100 + 50 = 60. Other keys leave the price as it stands.
                if (exit == kF4 && value > 0) {
                    const double cost = card_.art_last_cost.value;
                    const double p = cost * value / 100 + cost;
                    price(list) = {computed_text(p, 12), p};
                }
                show_price_row(list);
            } else {
                trace.enter(list <= 5 ? "1400" : "A1400");
                show_bar(bars_.remove_vat);
                show(row, 100, std::string(9, ' '), 7, 0);
                exit = edit(row, 100, 9, archives::trim(price(list).text));
                if (exit == framework::kExitEsc) return step::redraw;
                if (exit == framework::kExitUp) {
                    --index;
                    continue;
                }
                take_entry(price(list).text);
                price(list).value = archives::read_number(price(list).text);
                // F9 treats the entry as a price with VAT and divides it out: with a gross factor
                // of 1.22, 122 becomes 100.
                if (exit == kF9) {
                    const double p = framework::ROUND_DOUBLE(price(list).value / gross_factor(), 5);
                    price(list) = {computed_text(p, 12), p};
                }
                show_price_row(list);
            }
        } else {
            const int box = index - kListFields;
            trace.enter(std::to_string(1445 + 5 * box));
            if (box == 0) show_bar(bars_.empty);
            show(kGramsRows[box], 15, std::string(15, ' '), 7, 0);
            // This copy only lends its text to the edit, so that the cost can share the path of
            // the four amounts; the entry itself goes into art_last_cost below.
            archives::Num cost = {card_.art_last_cost.text, static_cast<float>(card_.art_last_cost.value)};
            archives::Num& value = box < 4 ? card_.art_amount[static_cast<size_t>(box)] : cost;
            exit = edit(kGramsRows[box], 15, 11, archives::trim(value.text));
            if (exit == framework::kExitEsc) return step::redraw;
            if (exit == framework::kExitUp) {
                --index;
                continue;
            }
            if (box < 4) {
                take_entry(value.text);
                value.value = archives::read_single(value.text);
            } else {
                take_entry(card_.art_last_cost.text);
                card_.art_last_cost.value = archives::read_number(card_.art_last_cost.text);
            }
            show_grams_box();
        }
        // Tested after the field has been stored, so F2 also saves the entry it was pressed on.
        if (exit == kF2) {
            if (!archives::trim(card_.art_description).empty()) return r1490();
            beep();  // a new article needs its description first
            return walk(description);
        }
        ++index;
    }
    if (archives::trim(card_.art_description).empty()) {
        beep();
        return walk(description);
    }
    // At the end of the walk a new article must also pass r55000; a false from it goes back to
    // redraw without saving.
    if (new_article() && !r55000()) return step::redraw;
    return r1490();
}

}  // namespace qira::itemdesk
