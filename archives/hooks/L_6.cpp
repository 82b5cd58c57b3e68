// An article reads with its stock, the first three characters of its register
// product code one by one, and the oil category that the code's second
// character (the oil kind) gives.
#include <string_view>

#include "archives/layouts.h"

namespace qira::archives {

namespace {

// The oil category of an oil kind; 0 for a kind without one.
char oil_category(char kind) {
    constexpr std::string_view kinds = "VECLOFGRS";
    constexpr std::string_view categories = "12345689S";
    const size_t i = kinds.find(kind);
    return i == std::string_view::npos ? 0 : categories[i];
}

}  // namespace

void hook_L_6(Artico& fields, const LayoutContext&) {
    fields.art_stock = fields.art_stock_initial.value + fields.art_stock_loaded.value - fields.art_stock_unloaded.value;
    const std::string& code = fields.art_register_code;
    for (size_t i = 0; i < fields.art_register_char.size(); ++i)
        fields.art_register_char[i] = i < code.size() ? code.substr(i, 1) : std::string();
    // A kind without a category keeps the category the record stores, so that
    // no value of another article is ever written into this one.
    if (const char category = code.size() > 1 ? oil_category(code[1]) : 0) fields.art_oil_category = category;
}

}  // namespace qira::archives
