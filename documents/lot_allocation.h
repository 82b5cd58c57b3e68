// The lot allocation of a document line (LOTCON): every lot movement of the
// lot file, the productions and the stored documents, summed by article and
// lot, with the document being edited counted as it is in memory; the lots
// of the line's article that still hold a quantity are offered in a pick
// list. Nothing is written.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "archives/layouts.h"
#include "documents/line_table.h"
#include "stock/context.h"
#include "stock/lot_movements.h"

namespace qira::documents {

struct LotBalance {
    long article = 0;
    std::string lot;  // trimmed
    double produced = 0;
    double unloaded = 0;
    double remaining() const { return produced - unloaded; }
};

// The sums in order of each pair's first movement, found through an index
// of the pairs.
class LotBalances {
public:
    void add(long article, std::string_view lot, double produced, double unloaded);
    const std::vector<LotBalance>& rows() const { return rows_; }

private:
    std::vector<LotBalance> rows_;
    std::unordered_map<std::string, size_t> index_;
};

// The document on screen: its record is counted from the lines in memory
// instead of from the files (a new document has no stored record yet).
struct OpenDocument {
    long record = 0;
    archives::Tipfat type;
    const LineTable* lines = nullptr;
};

// How a document moves its lines' lots, by the type table's stock class: a
// purchase loads them, a customer's return gives back what went out, an
// unloading document takes them out. A delivery note already invoiced
// (mark "X") counts through its invoice only.
stock::LotEffect lot_effect(const archives::Tipfat& type);

// Every movement of `article` summed (of every article for 0 or less).
LotBalances lot_balances(stock::StockContext& context, const OpenDocument& open, long article = 0);

// The pick list's rows of the article's lots with something left (or
// oversold); every row for article 0 or less.
std::vector<std::string> LOTCON_rows(const LotBalances& balances, long article);
inline constexpr std::string_view lot_allocation_header =
    "Numero Lotto   \xB3" "Data Pro\xB3Q.ta'  Prod\xB3Q.ta'  Scar\xB3Giacenza";

// The line lot field's width: a lot number longer than it is refused.
inline constexpr size_t line_lot_width = 12;

// LOTCON: the lots of `article` shown in the pick list (the context's
// screen); the chosen lot number trimmed, or empty on ESC or when nothing
// qualifies. A lot that does not fit the line's field is said in `refused`
// and not returned.
std::string LOTCON(stock::StockContext& context, long article, const OpenDocument& open, std::string& refused);

}  // namespace qira::documents
