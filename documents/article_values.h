// An article's numbers as the document lines use them (23000): the ten
// price lists with their mark-ups, the costs, the supplier slots, the VAT
// rate and its multiplier, and the stock a line may take from.
#pragma once

#include <array>

#include "archives/layouts.h"

namespace qira::documents {

struct ArticleValues {
    std::array<float, 10> prices{};    // price lists 1 to 10
    std::array<float, 10> markups{};
    float last_cost = 0;               // offset 175
    std::array<float, 4> amounts{};    // the four numbers at 187
    float field_170 = 0;
    float pack_size = 0;               // offset 235
    float conversion = 0;              // offset 284
    std::array<float, 5> suppliers{};  // supplier slots 1 to 5
    std::array<float, 5> supplier_costs{};
    float avg_cost = 0;
    float vat_rate = 0;                // whole percent + hundredths
    float vat_multiplier = 1;          // (rate + 100) / 100
    float opening = 0;
    float loaded = 0;
    float unloaded = 0;
    float oil_mill = 0;                // held at the oil mill for the article
    // What the stock panel and the line's check see: `already_taken` (the
    // quantity the document on screen took when it was last saved) + the
    // oil-mill quantity + opening + loaded - unloaded.
    float stock = 0;
};

ArticleValues r23000(const archives::Artico& article, float already_taken = 0, float mill_quantity = 0);

}  // namespace qira::documents
