/*
 * Sums lot movements into LotBalances and turns the sums into pick-list rows. Stored movements
 * come from stock::visit_lot_movements through add_movement; add_open_lines then adds the lines in
 * memory, while the open document's stored record is answered with LotEffect::none so that it does
 * not count twice. LOTCON reads the chosen lot back from the first 15 characters of its row, so
 * LOTCON_rows and that cut have to agree.
 */
#include "documents/lot_allocation.h"

#include <algorithm>
#include <cmath>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_types.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "stock/components.h"
#include "stock/counters.h"
#include "stock/lot_list.h"

namespace qira::documents {

namespace {

using stock::LotEffect;
using stock::LotMovement;
using stock::LotMovementKind;

// The zero byte keeps article 1 with lot "23" apart from article 12 with lot "3", which would both
// read "123" without it.
std::string key_of(long article, std::string_view lot) {
    std::string key = std::to_string(article);
    key += '\0';
    key += lot;
    return key;
}

void add_movement(LotBalances& balances, const LotMovement& m) {
    switch (m.kind) {
        case LotMovementKind::initial:
        case LotMovementKind::production:
        case LotMovementKind::received: balances.add(m.article, m.lot, m.loaded, m.unloaded); break;
        // What a customer gives back lowers what went out.
        case LotMovementKind::returned: balances.add(m.article, m.lot, 0, -m.loaded); break;
        case LotMovementKind::unloaded:
        case LotMovementKind::component: balances.add(m.article, m.lot, 0, m.unloaded); break;
    }
}

// The lines in memory, as the stored lines are counted.
void add_open_lines(stock::StockContext& context, LotBalances& balances, const OpenDocument& open, long wanted) {
    const auto counted = [&](long article) { return wanted <= 0 || article == wanted; };
    const LotEffect effect = open.lines ? lot_effect(open.type) : LotEffect::none;
    if (effect == LotEffect::none) return;
    stock::ComponentCache components(context.archive, stock::read_article_count(context.archive));
    for (const LineSlot& l : *open.lines) {
        const long article = archives::whole(l.fattur.line_article);
        const std::string lot = archives::trim(l.fatdor.line_lot);
        if (article <= 0 || lot.empty()) continue;
        const double q = l.fattur.line_qty.value;
        // The filter guards the line's own sum but does not skip the line: a line of another
        // article can still take the wanted one as a component.
        if (counted(article)) {
            if (effect == LotEffect::received) balances.add(article, lot, q, 0);
            else if (effect == LotEffect::returned) balances.add(article, lot, 0, -q);
            else balances.add(article, lot, 0, q);
        }
        // Components go out with the full line quantity under the line's lot: 10 units of an
        // article with two components take 10 from each. Receipts and returns leave components
        // alone.
        if (q <= 0 || effect != LotEffect::unloaded) continue;
        for (const stock::Component& c : components.components(article))
            if (counted(c.article)) balances.add(c.article, lot, 0, q);
    }
}

}  // namespace

void LotBalances::add(long article, std::string_view lot, double produced, double unloaded) {
    const std::string trimmed = archives::trim(lot);
    // A new pair is indexed at the position its row is about to take; a known pair keeps its old
    // position. Rows are not removed, so the stored positions stay good.
    auto [it, added] = index_.try_emplace(key_of(article, trimmed), rows_.size());
    if (added) rows_.push_back({article, trimmed, 0, 0});
    LotBalance& row = rows_[it->second];
    row.produced += produced;
    row.unloaded += unloaded;
}

LotEffect lot_effect(const archives::Tipfat& type) {
    const DocumentType* t = find_document_type(type.doc_type);
    if (!t || t->stock == StockMove::none) return LotEffect::none;
    if (t->stock == StockMove::load)
        return t->party == PartyArchive::suppliers ? LotEffect::received : LotEffect::returned;
    if (type.doc_type.starts_with("DD") && type.invoiced_mark == "X") return LotEffect::none;
    return LotEffect::unloaded;
}

LotBalances lot_balances(stock::StockContext& context, const OpenDocument& open, long article) {
    context.enter("LOTCON");
    LotBalances balances;
    // Without lines in memory the stored record is counted like the others, since nothing would
    // replace it.
    const stock::LotEffectOf effect = [&](long n, const archives::Tipfat& type) {
        return open.lines && n == open.record ? LotEffect::none : lot_effect(type);
    };
    stock::visit_lot_movements(context, std::max(0L, article),
                               [&](const LotMovement& m) { add_movement(balances, m); }, effect);
    add_open_lines(context, balances, open, article);
    return balances;
}

std::vector<std::string> LOTCON_rows(const LotBalances& balances, long article) {
    std::vector<std::string> rows;
    for (const LotBalance& b : balances.rows()) {
        // Compared below by its absolute value: 0.004 drops out, while the -3 of an oversold lot
        // stays in view.
        const double remaining = b.remaining();
        // Nothing left: what rounds to 0.00 in the list.
        if (article > 0 && (b.article != article || std::abs(remaining) < 0.005)) continue;
        std::string row = archives::fit(b.lot, 15);
        row += "\xB3        \xB3  ";
        row += framework::format_mask("######.##", b.produced);
        row += "\xB3  ";
        row += framework::format_mask("######.##", b.unloaded);
        row += "\xB3  ";
        row += framework::format_mask("######.##", remaining);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string LOTCON(stock::StockContext& context, long article, const OpenDocument& open, std::string& refused) {
    refused.clear();
    std::vector<std::string> rows = LOTCON_rows(lot_balances(context, open, article), article);
    // One empty row gives the list something to show; choosing it returns an empty lot.
    if (rows.empty()) rows.emplace_back();
    if (!context.screen) return {};
    const int chosen =
        framework::SCELTA(context.screen->console, rows, 1, 0, stock::lot_list_window(), lot_allocation_header, 0, 0x4F);
    if (chosen < 1) return {};
    const std::string lot = archives::trim(rows[static_cast<size_t>(chosen - 1)].substr(0, 15));
    // Refused instead of shortened, because a cut number would no longer name this lot.
    if (lot.size() > line_lot_width) {
        refused = "Lotto di oltre 12 caratteri: " + lot;
        return {};
    }
    return lot;
}

}  // namespace qira::documents
