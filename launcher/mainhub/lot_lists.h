// The main menu's two lot lists, for the search tool: every lot movement of
// the year (LOTTI.CON) and the stock of each article's lot (LOTTI.RAG).
// Both come from the stock module's one pass over the lots, productions and
// documents, so a lot shows here the stock the article's lot list shows.
#pragma once

#include <string>
#include <vector>

#include "stock/lot_movements.h"

namespace qira::mainhub {

inline constexpr const char* kLotMovementsFile = "LOTTI.CON";
inline constexpr const char* kLotStockFile = "LOTTI.RAG";

// The lists' texts: heading, format line, one line per movement or per
// group (article and lot with blanks removed at both ends, in the order
// each group is first met); lines end with CR LF and no value holds a comma.
std::string lot_movements_list(const std::vector<stock::LotMovement>& movements);
std::string lot_stock_list(const std::vector<stock::LotMovement>& movements);

// Collects the movements and writes both files in the working folder, each
// replaced only once whole. On failure returns false with the reason in
// Italian.
bool write_lot_lists(stock::StockContext& context, std::string& error);

}  // namespace qira::mainhub
