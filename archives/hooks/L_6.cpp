// An article reads with its stock, the first three characters of its register
// product code one by one, and the oil category that the code's second
// character (the oil kind) gives.
#include "archives/layouts.h"
#include "archives/register_codes.h"

namespace qira::archives {

void hook_L_6(Artico& fields, const LayoutContext&) {
    fields.art_stock = fields.art_stock_initial.value + fields.art_stock_loaded.value - fields.art_stock_unloaded.value;
    const std::string& code = fields.art_register_code;
    for (size_t i = 0; i < fields.art_register_char.size(); ++i)
        fields.art_register_char[i] = i < code.size() ? code.substr(i, 1) : std::string();
    // A kind without a category keeps the category the record stores, so that
    // no value of another article is ever written into this one.
    if (const std::string category = code.size() > 1 ? oil_category_of_kind(code[1]) : std::string();
        !category.empty())
        fields.art_oil_category = category;
}

}  // namespace qira::archives
