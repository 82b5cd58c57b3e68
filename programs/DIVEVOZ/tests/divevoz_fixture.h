// The citrus working folder with what the land register reads: five crop
// numbers per member, article 1 of category 1 (ARANCIO, variety 1 TAROCCO)
// with 300 quintals per hectare.
#pragma once

#include <string>

#include "programs/ZAVEZA/tests/zaveza_fixture.h"

namespace qira::divevoz::testing {

using zaveza::testing::num;

class LandFolder : public zaveza::testing::CitrusFolder {
public:
    explicit LandFolder(const std::string& name) : CitrusFolder(name) {
        archive_.O(archives::Indagr_slot);
        archive_.get(archives::Indagr_slot, 1);
        archives::Indagr counters;
        archives::L_301(archive_.buffer(archives::Indagr_slot), counters);
        counters.crops_per_grower = num(5);
        put(archives::Indagr_slot, 1, counters, archives::W_301);
        archives::Artico product;
        product.art_description = "ARANCE TAROCCO";
        product.art_category = num(1);
        product.art_subcategory = num(1);
        product.art_conversion = num(300);
        put(6, 1, product, archives::W_6);
        archives::Categ category;
        category.categ_description = "ARANCIO";
        category.categ_entry[0] = "TAROCCO";
        put(archives::Categ_slot, 1, category, archives::W_16);
        archive_.close_all();
    }
};

}  // namespace qira::divevoz::testing
