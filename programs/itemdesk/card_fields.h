// The fields of the article card in the order the card walks them: where
// each is edited, which record field holds it and how it is shown.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "archives/layouts.h"

namespace qira::itemdesk {

enum Field : size_t {
    alt_code, alt_code2, barcode, description, lot, unit, unit2, units_per_unit2, conversion, conversion2,
    set_flag, pack_size, category, subcategory, register_code, statistics, oil_type, organic, cold_extracted,
    pdo, pgi, macro_area, origin_specific, certificate_number, certificate_date, sizes_flag, location1,
    location2, provenance, vat, vat_decimals, last_cost, min_stock, max_stock, field_count
};

// The record field behind a card field: its text, and its number when it
// holds one.
struct FieldRef {
    std::string* text;
    archives::Num* number = nullptr;
    archives::NumD* number_double = nullptr;
};

struct CardField {
    std::string_view routine;
    int row, column, width;  // the editor's: above 0 numeric, below 0 text
    FieldRef (*ref)(archives::Artico&);
    std::string_view mask;   // how a number is shown; empty: as its text
};

const std::array<CardField, field_count>& card_fields();

// The number a field now holds read again from its text.
void reread_number(const FieldRef& ref);

}  // namespace qira::itemdesk
