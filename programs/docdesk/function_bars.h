// The function-key bars of the document program: the tag strings its entry
// steps hand to FUNK, built once at start.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace qira::documents {

// A tag string of 170 characters: F1-F9, F11 (key 11) and F12 (key 12) with
// 10-character captions, the page keys and the + and - keys with three, and
// the free text of 28. Keys not given have blank captions.
std::string function_tags(std::initializer_list<std::pair<int, std::string_view>> keys,
                          std::string_view page = {}, std::string_view plus = {},
                          std::string_view free_text = {});

struct FunctionBars {
    std::string selection, party, empty, lines, vat, confirm, article, document, price, free_goods,
        register_codes, footer, lots, tank, invoiced_mark, search, party_search, number,
        number_producers, number_company, ddt_reference, half_amount, table;
};

// The 23 bars of the program.
FunctionBars document_function_bars();

}  // namespace qira::documents
