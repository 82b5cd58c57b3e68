#include "stock/lot_list.h"

#include <algorithm>

#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "stock/components.h"
#include "stock/counters.h"

namespace qira::stock {

using namespace archives;

namespace {

bool blank(std::string_view lot) { return trim(lot).empty(); }

class Builder {
public:
    explicit Builder(LotTable& table) : table_(table) {}

    void append(LotRow row) {
        if (table_.rows.size() < max_lot_rows) table_.rows.push_back(std::move(row));
    }
    // The row of a lot among the rows so far, appended when missing; null
    // when the table is full.
    LotRow* row_of(std::string_view lot) {
        const std::string key = trim(lot);
        auto it = std::find_if(table_.rows.begin(), table_.rows.end(),
                               [&](const LotRow& r) { return trim(r.lot) == key; });
        if (it != table_.rows.end()) return &*it;
        if (table_.rows.size() >= max_lot_rows) return nullptr;
        table_.rows.push_back(LotRow{std::string(lot), "", 0, 0});
        return &table_.rows.back();
    }

private:
    LotTable& table_;
};

enum class LotEffect { none, produced, returned, unloaded };

LotEffect effect_of(std::string_view type) {
    if (type == "CA") return LotEffect::produced;
    if (type == "RC") return LotEffect::returned;
    if (type == "FT" || type == "SC" || type == "DD" || type == "CO" || type == "RD") return LotEffect::unloaded;
    return LotEffect::none;
}

}  // namespace

LotTable lot_table(StockContext& context, long article) {
    context.enter("LLOTTI");
    Archive& a = context.archive;
    for (int slot : {6, 3, 9, 12, 14, 18, 19, 30}) a.O(slot);
    const DocumentCounts counts = read_document_counts(a);
    context.document_count = counts.documents;
    a.O(archives::Produ_slot);
    LotTable table;
    Builder rows(table);

    a.get(archives::Lotti_slot, 1);
    Lotti lot;
    L_30(a.buffer(archives::Lotti_slot), lot);
    const long lot_count = std::max(0L, static_cast<long>(lot.lot_count.value));
    for (long k = 1; k <= lot_count; ++k) {
        a.get(archives::Lotti_slot, k);
        L_30(a.buffer(archives::Lotti_slot), lot);
        if (static_cast<long>(lot.lot_article.value) != article || blank(lot.lot_number)) continue;
        rows.append({lot.lot_number, lot.lot_date, lot.lot_qty_produced.value, lot.lot_qty_unloaded.value});
    }

    Produ prod;
    for (long k = 1; k <= counts.productions; ++k) {
        a.get(archives::Produ_slot, k);
        L_24(a.buffer(archives::Produ_slot), prod, context.layout);
        if (static_cast<long>(prod.prod_article.value) != article || blank(prod.prod_lot)) continue;
        if (LotRow* row = rows.row_of(prod.prod_lot)) {
            row->produced += prod.prod_qty.value;
            row->date = prod.prod_date;
        }
    }

    ComponentCache components(a, read_article_count(a));
    a.O(archives::Artico_slot);
    Tipfat type;
    Fattur line;
    Fatdor extra;
    for (long n = 1; n <= counts.documents; ++n) {
        a.get(archives::Tipfat_slot, n);
        L_9(a.buffer(archives::Tipfat_slot), type);
        const LotEffect effect = effect_of(type.doc_type);
        if (effect == LotEffect::none) continue;
        for (int k = 1; k <= lines_per_document; ++k) {
            a.get(archives::Fattur_slot, document_line_record(n, k));
            L_18(a.buffer(archives::Fattur_slot), line);
            const long line_article = whole(line.line_article);
            if (line_article <= 0) continue;
            a.get(archives::Fatdor_slot, document_line_record(n, k));
            L_19(a.buffer(archives::Fatdor_slot), extra, context.layout);
            if (blank(extra.line_lot)) continue;
            const float q = line.line_qty.value;
            if (line_article == article) {
                if (LotRow* row = rows.row_of(extra.line_lot)) {
                    if (effect == LotEffect::produced) row->produced += q;
                    else if (effect == LotEffect::returned) row->unloaded -= q;
                    else row->unloaded += q;
                }
            }
            if (q <= 0) continue;
            for (const Component& c : components.components(line_article))
                if (c.article == article)
                    if (LotRow* row = rows.row_of(extra.line_lot)) row->unloaded += q;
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

LotTable LLOTTI(StockContext& context, long article, int& choice) {
    LotTable table;
    try {
        table = lot_table(context, article);
    } catch (const DataFileError& e) {
        table.error = e.what();
        return table;
    }
    if (table.rows.empty() || !context.screen) return table;
    const std::vector<std::string> texts = XLOT10_rows(table);
    context.enter("XLOT10");
    framework::WindowDescriptor w = framework::window_at(1, 1, 50, 0);
    w.style = 1;
    w.title_position = 1;
    w.shadow_colour = 8;
    w.text_colour = 0xF0;
    w.frame_colour = w.title_colour = 0xF9;
    choice = framework::SCELTA(context.screen->console, texts, 1, 0, w, lot_list_header, 0, 0x4F);
    return table;
}

}  // namespace qira::stock
