/*
 * Gathers an article's lot movements into rows by lot and offers them in a pick list. lot_table
 * passes once over lot_movements, with Builder finding or adding the row each movement belongs to;
 * XLOT10_rows then turns the rows into text and LLOTTI shows them. The order of the movements
 * matters: it fixes the row positions, the date a lot ends up with and which lots get in before
 * max_lot_rows is reached.
 */
#include "stock/lot_list.h"

#include <algorithm>

#include "archives/layouts.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "stock/lot_movements.h"

namespace qira::stock {

using namespace archives;

namespace {

class Builder {
public:
    explicit Builder(LotTable& table) : table_(table) {}

    // Adds a row without looking for the lot, so two initial movements of one lot give two rows;
    // row_of then finds the first of them. Once the table is full the row is dropped.
    void append(LotRow row) {
        if (table_.rows.size() < max_lot_rows) table_.rows.push_back(std::move(row));
    }
    // The row of a lot among the rows so far, appended when missing; null
    // when the table is full.
    LotRow* row_of(std::string_view lot) {
        // Lots are compared trimmed, so padding does not split one lot in two, but a new row keeps
        // the text as it was passed.
        const std::string key = trim(lot);
        auto it = std::find_if(table_.rows.begin(), table_.rows.end(),
                               [&](const LotRow& r) { return trim(r.lot) == key; });
        if (it != table_.rows.end()) return &*it;
        if (table_.rows.size() >= max_lot_rows) return nullptr;
        table_.rows.push_back(LotRow{std::string(lot), "", 0, 0});
        // Use the pointer before adding another row, since growth may move the rows.
        return &table_.rows.back();
    }

private:
    LotTable& table_;
};

}  // namespace

LotTable lot_table(StockContext& context, long article) {
    context.enter("LLOTTI");
    LotTable table;
    Builder rows(table);
    for (const LotMovement& m : lot_movements(context, article)) {
        const auto produced = static_cast<float>(m.loaded);
        const auto unloaded = static_cast<float>(m.unloaded);
        switch (m.kind) {
            case LotMovementKind::initial: rows.append({m.lot, m.date, produced, unloaded}); break;
            case LotMovementKind::production:
                if (LotRow* row = rows.row_of(m.lot)) {
                    row->produced += produced;
                    // The last production in movement order sets the date; a lot first met through
                    // another kind starts with an empty one.
                    row->date = m.date;
                }
                break;
            case LotMovementKind::received:
                if (LotRow* row = rows.row_of(m.lot)) row->produced += produced;
                break;
            case LotMovementKind::returned:
                // A return lowers what went out instead of raising what was produced: with 20
                // unloaded, 5 returned leaves 15.
                if (LotRow* row = rows.row_of(m.lot)) row->unloaded -= produced;
                break;
            case LotMovementKind::unloaded:
            case LotMovementKind::component:
                if (LotRow* row = rows.row_of(m.lot)) row->unloaded += unloaded;
                break;
        }
    }
    return table;
}

std::vector<std::string> XLOT10_rows(const LotTable& table) {
    std::vector<std::string> texts;
    texts.reserve(table.rows.size());
    for (const LotRow& r : table.rows) {
        const float remaining = r.remaining();
        if (remaining <= 0) {
            // A lot with nothing left still gets an entry, so each text keeps the same index as
            // its row in the table.
            texts.emplace_back("~");
            continue;
        }
        std::string t = fit(r.lot, 15);
        t += "\xB3";
        t += framework::DATBAR(r.date);
        t += "\xB3  ";
        t += framework::format_mask("######", r.produced);
        t += "  \xB3  ";
        t += framework::format_mask("######", r.unloaded);
        t += "  \xB3  ";
        t += framework::format_mask("######", remaining);
        texts.push_back(std::move(t));
    }
    return texts;
}

framework::WindowDescriptor lot_list_window() {
    framework::WindowDescriptor w = framework::window_at(1, 1, 50, 0);
    w.style = 1;
    w.title_position = 1;
    w.shadow_colour = 8;
    w.text_colour = 0xF0;
    w.frame_colour = w.title_colour = 0xF9;
    return w;
}

LotTable LLOTTI(StockContext& context, long article, int& choice) {
    LotTable table;
    try {
        table = lot_table(context, article);
    } catch (const DataFileError& e) {
        table.error = e.what();
        return table;
    }
    // On an error, an empty table or no screen, choice keeps the caller's value, so set it before
    // the call.
    if (table.rows.empty() || !context.screen) return table;
    const std::vector<std::string> texts = XLOT10_rows(table);
    context.enter("XLOT10");
    choice = framework::SCELTA(context.screen->console, texts, 1, 0, lot_list_window(), lot_list_header, 0, 0x4F);
    return table;
}

}  // namespace qira::stock
