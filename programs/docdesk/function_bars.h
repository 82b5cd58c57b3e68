// The function-key bars of the document program: the tag strings its entry
// steps hand to FUNK, built once at start.
#pragma once

#include <string>

#include "framework/legend.h"

namespace qira::documents {

using framework::function_tags;

struct FunctionBars {
    std::string selection, party, empty, lines, vat, confirm, article, document, price, free_goods,
        register_codes, footer, lots, tank, invoiced_mark, search, party_search, number,
        number_producers, number_company, ddt_reference, half_amount, table;
};

// The 23 bars of the program.
FunctionBars document_function_bars();

}  // namespace qira::documents
