/*
 * Prices a sale line, checks it against the stock and turns it into a movement record, without
 * touching screen or files. The figures that take_article copies into the line are those the
 * pricing and the stock check then work from.
 */
#include "programs/tilldesk/sale_line.h"

#include "archives/numtext.h"
#include "framework/numbers.h"

namespace qira::tilldesk {

// 3 at 1.15 with a rate of 22: net 3.45, VAT 0.759 rounded to 0.76, amount 4.21.
float amount_with_vat(float quantity, float price, float vat_rate) {
    const float net = quantity * price;
    return net + framework::ROUND(vat_rate * net / 100, 2);
}

// With stock 2 and a former quantity of 3 of the same article, 5 passes (2 + 3 - 5 = 0) and 6 is
// refused.
bool stock_covers(const SaleLine& line) {
    const float returned = line.former_article == line.article ? line.former_quantity : 0;
    return line.stock + returned - line.quantity >= 0;
}

void take_article(SaleLine& line, const archives::Artico& article, float tank_quantity) {
    line.vat_rate = article.art_vat_rate.value + article.art_vat_decimals.value / 100;
    for (size_t i = 0; i < line.prices.size(); ++i) line.prices[i] = article.art_price1_5[i].value;
    line.stock = tank_quantity + article.art_stock_initial.value + article.art_stock_loaded.value -
                 article.art_stock_unloaded.value;
    line.description = article.art_description;
    line.unit = article.art_unit;
    line.alt_code2 = article.art_alt_code2;
    line.location = archives::trim(article.art_location1) + "." + archives::trim(article.art_location2);
    line.origin = archives::trim(article.art_provenance);
}

// An article of 0 blanks all five sale fields: r260 cancels a line this way, by clearing it and
// saving through r450.
archives::Movban movement_record(const SaleLine& line, archives::Movban stored) {
    const bool empty = line.article <= 0;
    stored.sale_date = empty ? "" : line.date;
    stored.sale_article.text = empty ? "" : std::to_string(line.article);
    stored.sale_size = empty ? "" : line.size;
    stored.sale_quantity.text = empty ? "" : archives::number_text(line.quantity);
    stored.sale_amount = empty ? "" : archives::number_text(line.amount);
    return stored;
}

}  // namespace qira::tilldesk
