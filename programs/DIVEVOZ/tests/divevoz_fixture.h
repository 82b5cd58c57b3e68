// The citrus working folder with what the land register reads: five crop
// numbers per member, article 1 of category 1 (ARANCIO, variety 1 TAROCCO)
// with 300 quintals per hectare.
#pragma once

#include <string>

#include "citrus/tests/citrus_folder.h"

namespace qira::divevoz::testing {

using citrus::testing::num;

class LandFolder : public citrus::testing::CitrusFolder {
public:
    explicit LandFolder(const std::string& name) : CitrusFolder(name) {
        change_counters([](archives::Indagr& c) { c.crops_per_grower = num(5); });
        archives::Artico product;
        product.art_description = "ARANCE TAROCCO";
        product.art_category = num(1);
        product.art_subcategory = num(1);
        product.art_conversion = num(300);
        archives::Categ category;
        category.categ_description = "ARANCIO";
        category.categ_entry[0] = "TAROCCO";
        article(1, product).put(archives::Categ_slot, 1, category, archives::W_16);
        archive_.close_all();
    }
};

}  // namespace qira::divevoz::testing
