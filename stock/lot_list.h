// The lots of one article: what each produced or received, what went out
// and what remains, and the pick list that shows them (LLOTTI, XLOT10).
#pragma once

#include <string>
#include <vector>

#include "framework/windows.h"
#include "stock/context.h"

namespace qira::stock {

struct LotRow {
    std::string lot;   // as read from its source
    std::string date;  // DDMMYY, empty when none
    float produced = 0;
    float unloaded = 0;
    float remaining() const { return produced - unloaded; }
};

inline constexpr size_t max_lot_rows = 10000;

struct LotTable {
    std::vector<LotRow> rows;  // in the order found
    Notes notes;
    std::string error;  // a data file that could not be opened or read
};

// Builds the table of the article's lots from the lot file, the productions
// and the documents, from nothing at every call. Reopens the files it reads.
LotTable lot_table(StockContext& context, long article);

// The pick list's row texts of the table, in table order ("~" for a lot with
// nothing left), and its header.
std::vector<std::string> XLOT10_rows(const LotTable& table);
inline constexpr std::string_view lot_list_header =
    "Numero Lotto   \xB3" "Data Pro\xB3Q.ta' Prod\xB3Q.ta' Scar\xB3Giacenza";

// The window the lot lists are shown in: rows 1 to 50 from column 1, fitted
// to the rows, single frame, black on white in a blue frame.
framework::WindowDescriptor lot_list_window();

// LLOTTI: shows the article's lots and sets `choice` to the 1-based row
// chosen, or -1 on ESC; with no lot it shows nothing and leaves `choice`.
// Needs the context's screen.
LotTable LLOTTI(StockContext& context, long article, int& choice);

}  // namespace qira::stock
