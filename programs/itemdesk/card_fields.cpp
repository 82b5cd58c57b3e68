/*
 * The table of the article card: for every field, the name traced for it, its place and width on
 * the screen, the function that finds it in an article record, and the mask of its number. The
 * card's walk uses a field's index to pick its entry, calls the function on its own article and
 * edits the text through the reference it gets. Numbers are kept as text and value side by side,
 * so after the text changes the value has to be read again with reread_number().
 */
#include "programs/itemdesk/card_fields.h"

#include "archives/numtext.h"

namespace qira::itemdesk {

namespace {

using archives::Artico;

// The three helpers differ in the pointers they set: a plain text has none for a number, a single
// precision field sets the second and a double one the third. The overload is picked by the
// member's type, so a table entry need not say which it is.
FieldRef text(std::string& s) { return {&s}; }
FieldRef number(archives::Num& n) { return {&n.text, &n}; }
FieldRef number(archives::NumD& n) { return {&n.text, nullptr, &n}; }

}  // namespace

const std::array<CardField, field_count>& card_fields() {
    // The position in the table is the field's index and also the order of the walk, so entries
    // and field numbers must be moved together. Too few entries would still compile and leave the
    // last ones empty. The functions capture nothing and take the article as argument, so one
    // table built at the first call serves any card.
    static const std::array<CardField, field_count> fields = {{
        {"1060", 3, 31, -20, [](Artico& a) { return text(a.art_alt_code); }, {}},
        {"1068", 3, 53, -15, [](Artico& a) { return text(a.art_alt_code2); }, {}},
        {"1070", 3, 70, -20, [](Artico& a) { return text(a.art_barcode); }, {}},
        {"1075", 5, 31, -55, [](Artico& a) { return text(a.art_description); }, {}},
        {"1077", 7, 10, -15, [](Artico& a) { return text(a.art_lot); }, {}},
        {"1080", 10, 18, -2, [](Artico& a) { return text(a.art_unit); }, {}},
        {"1092", 13, 18, -2, [](Artico& a) { return text(a.art_unit2); }, {}},
        {"1093", 13, 25, 3, [](Artico& a) { return number(a.art_units_per_unit2); }, "###"},
        {"1095", 10, 39, 7, [](Artico& a) { return number(a.art_conversion); }, "###.#####"},
        {"A1095", 11, 39, 7, [](Artico& a) { return number(a.art_density_ambient); }, "###.#####"},
        {"1094", 10, 54, -1, [](Artico& a) { return text(a.art_has_components); }, {}},
        {"1090", 13, 42, 6, [](Artico& a) { return number(a.art_pack_size); }, "######"},
        {"1098", 15, 20, 4, [](Artico& a) { return number(a.art_category); }, "####"},
        {"A1098", 16, 20, 4, [](Artico& a) { return number(a.art_subcategory); }, "####"},
        {"1099", 18, 20, -10, [](Artico& a) { return text(a.art_register_code); }, {}},
        {"1103", 18, 50, -5, [](Artico& a) { return text(a.art_field_170); }, {}},
        {"X1105", 10, 69, -1, [](Artico& a) { return text(a.art_oil_category); }, {}},
        {"A1105", 11, 69, -1, [](Artico& a) { return text(a.art_organic); }, {}},
        {"B1105", 12, 69, -1, [](Artico& a) { return text(a.art_cold_extracted); }, {}},
        {"C1105", 13, 69, -1, [](Artico& a) { return text(a.art_flag_647); }, {}},
        {"D1105", 14, 69, -1, [](Artico& a) { return text(a.art_flag_648); }, {}},
        {"OR10", 16, 68, -2, [](Artico& a) { return number(a.art_origin); }, {}},
        {"OR20", 18, 67, -3, [](Artico& a) { return number(a.art_origin_specific); }, {}},
        {"OR30", 17, 74, -15, [](Artico& a) { return text(a.art_field_649); }, {}},
        {"OR40", 18, 76, 6, [](Artico& a) { return text(a.art_field_664); }, {}},
        {"1109", 3, 104, -1, [](Artico& a) { return text(a.art_has_sizes); }, {}},
        {"1110", 5, 104, -4, [](Artico& a) { return text(a.art_location1); }, {}},
        {"1120", 5, 109, -4, [](Artico& a) { return text(a.art_location2); }, {}},
        {"1200", 7, 104, -10, [](Artico& a) { return text(a.art_provenance); }, {}},
        {"1105", 10, 106, -3, [](Artico& a) { return number(a.art_vat_rate); }, {}},
        {"1107", 10, 110, -2, [](Artico& a) { return number(a.art_vat_decimals); }, {}},
        {"1150", 12, 106, 11, [](Artico& a) { return number(a.art_last_cost); }, "#,###,###.##"},
        {"1160", 18, 96, 7, [](Artico& a) { return number(a.art_min_stock); }, {}},
        {"1165", 18, 112, 7, [](Artico& a) { return number(a.art_max_stock); }, {}},
    }};
    return fields;
}

void reread_number(const FieldRef& ref) {
    // The text leads and the value follows: after "12.5" is stored, the value becomes 12.5. On a
    // text field both pointers are null and nothing happens, so callers need not ask what kind of
    // field they have.
    if (ref.number) ref.number->value = archives::read_single(ref.number->text);
    if (ref.number_double) ref.number_double->value = archives::read_number(ref.number_double->text);
}

}  // namespace qira::itemdesk
