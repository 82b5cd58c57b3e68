/*
 * Keeps the categories in one table and looks them up by stored text or by number.
 */
#include "stock/oil_categories.h"

#include <array>

#include "archives/record.h"

namespace qira::stock {

namespace {

struct Category {
    std::string_view abbreviation, description;
};

// The place is the code: category c is row c - 1, so moving a row changes what stored codes mean.
constexpr std::array<Category, oil_category_count> kCategories = {{
    {"VER", "Olio di Oliva Vergine"},
    {"EXT", "Olio Extravergine di Oliva"},
    {"CLA", "Olio in attesa di Classificazione"},
    {"LAM", "Olio Lampante"},
    {"OLI", "Olio di Oliva"},
    {"OLR", "Olio di Oliva Raffinato"},
    {"SAN", "Olio di Deror di oliva"},
    {"SAG", "Olio di Deror greggio"},
    {"SAR", "Olio di Deror raffinato"},
    {"LOR", "Olio in lav prod Olio di oliva raffinato"},
    {"LSR", "Olio in lav prod Olio di deror raffinato"},
}};

}  // namespace

std::string oil_category_description(std::string_view category) {
    const std::string t = archives::trim(category);
    if (t == "S") return "Olio di Semi ";
    // Compared as text, so "2" finds the second row but "02" finds none.
    for (int c = 1; c <= oil_category_count; ++c)
        if (t == std::to_string(c)) return std::string(kCategories[c - 1].description);
    return {};
}

std::string oil_category_line(int c) {
    // A number out of range gives a blank line of the same width; 1 gives "1  VER Olio di Oliva
    // Vergine" and padding.
    if (c < 1 || c > oil_category_count) return std::string(48, ' ');
    const Category& k = kCategories[c - 1];
    return archives::fit(archives::fit(std::to_string(c), 3) + std::string(k.abbreviation) + " " +
                             std::string(k.description),
                         48);
}

}  // namespace qira::stock
