// Every lot movement of the year, for all articles or for one, in the one
// pass that both the article's lot list (LLOTTI) and the main menu's lot
// lists read: the lot records first, then the productions, then the lines
// of the documents that move stock. One rule for a lot's stock in the whole
// suite: a CA line loads its lot, an RC line gives back what was unloaded,
// FT, SC, DD, CO and RD lines unload it, and a composed article's line
// unloads the same lot of each of its components by the line's quantity.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archives/layouts.h"

#include "stock/context.h"

namespace qira::stock {

enum class LotMovementKind {
    initial,     // a lot record: what it produced and what it gave out
    production,  // a production record
    received,    // a CA line
    returned,    // an RC line
    unloaded,    // an FT, SC, DD, CO or RD line
    component,   // the same line's unload of one of its article's components
};

struct LotMovement {
    LotMovementKind kind = LotMovementKind::initial;
    long article = 0;
    std::string article_text;  // the article code as its record holds it
    std::string lot;           // the lot number as its record holds it
    std::string date;          // DDMMYY
    double loaded = 0;
    double unloaded = 0;
    // The record the movement comes from: the lot record, the production
    // record or the document, by its kind.
    long source = 0;
};

// How the lines of stored document n (its type record) move their lots.
// The rule above unless a caller gives its own: the document program counts
// every type that moves stock, as its type table says.
enum class LotEffect { none, received, returned, unloaded };
using LotEffectOf = std::function<LotEffect(long document, const archives::Tipfat& type)>;
// The rule above for a document type code.
LotEffect lot_effect_of(std::string_view type);

// The movements in the order met; `article` 0 takes every article. Blank
// lot numbers and lines without an article are passed over. Reopens the
// files it reads; a file that cannot be read throws archives::DataFileError.
std::vector<LotMovement> lot_movements(StockContext& context, long article = 0, const LotEffectOf& effect = {});
// The same movements handed to `visit` one at a time, for a caller that sums
// them and needs no list of its own.
void visit_lot_movements(StockContext& context, long article, const std::function<void(const LotMovement&)>& visit,
                         const LotEffectOf& effect = {});

}  // namespace qira::stock
