// The article pick list (6000) of the component rows: the articles in one of
// four orders, each row ending with its article number, and the list shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/archive.h"

namespace qira::itemdesk {

// Kinds by the key that asks for them: 6 by supplier, 7 by the second
// alternative code, 8 by description, 9 by alternative code.
struct ArticlePickInput {
    archives::Archive& archive;  // the articles and the suppliers (slots 6 and 2) open
    long article_count = 0;
    bool in_stock_only = false;  // settings offset 3 "N": only articles with stock above 0
    const std::vector<float>* mill_quantities = nullptr;  // by article number, may be shorter
    int price_decimals = 2;
};

std::string_view article_pick_header(int kind);

// The rows of kind `kind`, article 1 first; cancelled ("ZZ") and never
// written articles are left out.
std::vector<std::string> article_pick_rows(const ArticlePickInput& input, int kind);

// The article number at the end of a row.
long article_of_row(std::string_view row);

}  // namespace qira::itemdesk
