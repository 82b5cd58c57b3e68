/*
 * Copies an article record's numbers into one plain structure, joining fields the record keeps
 * split, and derives the VAT multiplier and the available stock from them.
 */
#include "documents/article_values.h"

#include "archives/numtext.h"

namespace qira::documents {

ArticleValues r23000(const archives::Artico& a, float already_taken, float mill_quantity) {
    ArticleValues v;
    // The record holds ten lists in two groups of five, so index 0 of the second group becomes
    // list 6 at index 5.
    for (size_t i = 0; i < 5; ++i) {
        v.prices[i] = a.art_price1_5[i].value;
        v.prices[i + 5] = a.art_price6_10[i].value;
        v.markups[i] = a.art_markup1_5[i].value;
        v.markups[i + 5] = a.art_markup6_10[i].value;
        v.supplier_costs[i] = a.art_supplier_price[i].value;
    }
    v.last_cost = a.art_last_cost.value;
    for (size_t i = 0; i < v.amounts.size(); ++i) v.amounts[i] = a.art_amount[i].value;
    v.field_170 = archives::read_single(a.art_field_170);
    v.pack_size = a.art_pack_size.value;
    v.conversion = a.art_conversion.value;
    v.suppliers[0] = a.art_supplier1.value;
    for (size_t i = 0; i < a.art_supplier2_5.size(); ++i) v.suppliers[i + 1] = a.art_supplier2_5[i].value;
    v.avg_cost = a.art_avg_cost.value;
    // A rate of 22 with decimals 50 gives 22.5, and a multiplier of 1.225.
    v.vat_rate = a.art_vat_rate.value + a.art_vat_decimals.value / 100.0f;
    v.vat_multiplier = (v.vat_rate + 100.0f) / 100.0f;
    v.opening = a.art_stock_initial.value;
    v.loaded = a.art_stock_loaded.value;
    v.unloaded = a.art_stock_unloaded.value;
    v.oil_mill = mill_quantity;
    // With 2 already taken, 3 at the mill, 10 opening, 5 loaded and 4 unloaded, the stock is 16.
    v.stock = already_taken + mill_quantity + v.opening + v.loaded - v.unloaded;
    return v;
}

}  // namespace qira::documents
