/*
 * Totals tank oil by the article that stands for its kind. It loads the kind articles from their
 * slots, pairs line t of the mill's tank file with line t of the own file, takes the kind from the
 * own line and adds both quantities. A booking run then rewrites the articles' unloads and writes
 * the totals as text. All steps fill one result, so a data file error returns what was gathered so
 * far with the error text.
 */
#include "stock/oil_kinds.h"

#include <cmath>
#include <optional>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "stock/counters.h"
#include "stock/text_files.h"

namespace qira::stock {

using namespace archives;

namespace {

struct KindRow {
    std::string_view category, organic, cold_extracted;
};

// The place plus 1 is the kind, so the order must stay: category 2 with organic "X" and no cold
// flag is the fifth row, kind 5.
constexpr std::array<KindRow, 13> kind_rows{{
    {"2", "", ""}, {"1", "", ""}, {"3", "", ""}, {"4", "", ""}, {"2", "X", ""}, {"2", "X", "X"}, {"2", "", "X"},
    {"3", "X", ""}, {"3", "X", "X"}, {"3", "", "X"}, {"1", "X", ""}, {"1", "X", "X"}, {"1", "", "X"},
}};

struct TankLine {
    float quantity = 0;
    std::string category, organic, cold_extracted;
};

TankLine tank_line(const std::vector<std::string>* lines, size_t t) {
    TankLine line;
    // A missing file or line gives quantity 0 and an empty category, which matches no kind.
    if (!lines || t >= lines->size()) return line;
    const std::vector<std::string> values = split_values((*lines)[t]);
    auto value = [&](size_t i) { return i < values.size() ? values[i] : std::string(); };
    line.quantity = read_single(value(0));
    line.category = value(1);
    line.organic = value(2);
    line.cold_extracted = value(3);
    return line;
}

}  // namespace

int oil_kind(std::string_view category, std::string_view organic, std::string_view cold_extracted) {
    const std::string c = trim(category), o = trim(organic), f = trim(cold_extracted);
    for (size_t k = 0; k < kind_rows.size(); ++k)
        if (c == kind_rows[k].category && o == kind_rows[k].organic && f == kind_rows[k].cold_extracted)
            return static_cast<int>(k + 1);
    return 0;
}

namespace {

void book_kinds(StockContext& context, OilKindRun run, OilKindTotals& result) {
    context.enter("LEGFRA");
    Archive& a = context.archive;
    const long article_count = read_article_count(a);
    const long tank_count = read_tank_count(a);
    // Index 0 is never added to, so a kind without an article shows a total of 0.
    result.totals.assign(static_cast<size_t>(article_count + 2), 0.0f);
    a.O(archives::Artcis_slot);
    Artcis slot;
    for (int k = 1; k <= oil_kind_slots; ++k) {
        a.get(archives::Artcis_slot, k);
        L_83(a.buffer(archives::Artcis_slot), slot);
        const long article = archives::whole(slot.oil_kind_article.value);
        // Leaves the slot at 0, which keeps the number from indexing past the totals and unloads.
        if (article > article_count) {
            result.notes.push_back("Tipo olio " + std::to_string(k) + ": l'articolo " + std::to_string(article) +
                                   " non esiste, tipo non conteggiato");
            continue;
        }
        result.kind_articles[static_cast<size_t>(k)] = std::max(0L, article);
    }

    // The unloads each kind article gets: the sum of this system's tank
    // quantities of its kind, from an empty total.
    std::vector<std::optional<double>> unloads(static_cast<size_t>(article_count + 1));

    // The mill's lines stay unset when no folder is configured, which is noted like a missing file
    // and leaves the totals at 0.
    std::optional<std::vector<std::string>> mill_lines, own_lines = read_lines("CISTQ");
    if (!context.settings.oil_mill_folder.empty())
        mill_lines = read_lines(oil_mill_tank_file(context.settings.oil_mill_folder));
    if (!mill_lines) result.notes.push_back("File CISTQ dell'oleificio non trovato");
    // Stops at the tank count or the end of the mill's file, whichever comes first; the own file
    // may be shorter.
    for (long t = 0; mill_lines && t < tank_count && static_cast<size_t>(t) < mill_lines->size(); ++t) {
        const TankLine mill = tank_line(&*mill_lines, static_cast<size_t>(t));
        const TankLine own = tank_line(own_lines ? &*own_lines : nullptr, static_cast<size_t>(t));
        const int kind = oil_kind(own.category, own.organic, own.cold_extracted);
        if (kind == 0) continue;
        context.enter("ELART");
        const long article = result.kind_articles[static_cast<size_t>(kind)];
        if (article <= 0) continue;
        // The total takes signs as they are, the unload only the own quantity without its sign:
        // mill 100 and own -30 give a total of 70 and an unload of 30.
        result.totals[static_cast<size_t>(article)] += mill.quantity + own.quantity;
        auto& held = unloads[static_cast<size_t>(article)];
        held = held.value_or(0) + std::fabs(own.quantity);
    }
    context.enter("LEGFIN");
    // Must stay ahead of the first write, as a totals-only run may change nothing.
    if (run == OilKindRun::totals_only) return;

    a.O(archives::Artico_slot);
    Artico article;
    // Several kinds may share an article; their unloads are already summed by article, so one
    // write is enough.
    std::vector<bool> done(static_cast<size_t>(article_count + 1), false);
    for (int k = 1; k <= oil_kind_slots; ++k) {
        const long n = result.kind_articles[static_cast<size_t>(k)];
        if (n <= 0 || done[static_cast<size_t>(n)]) continue;
        done[static_cast<size_t>(n)] = true;
        a.get(archives::Artico_slot, n);
        // The whole record is decoded first so that writing it back keeps its other fields.
        L_6(a.buffer(archives::Artico_slot), article);
        const auto& held = unloads[static_cast<size_t>(n)];
        // An article that no tank was booked to gets an empty text, which replaces any earlier
        // unload.
        article.art_stock_unloaded.text = held ? " " + number_text_double(*held) : std::string();
        W_6(article, a.buffer(archives::Artico_slot));
        a.put(archives::Artico_slot, n);
    }

    std::string qtart;
    for (int k = 1; k <= oil_kind_slots; ++k) {
        // Every slot gets a line, and kinds that share an article repeat its full total.
        qtart += framework::format_mask("####", k) + "   " +
                 framework::format_mask("###,###.##", result.total(result.kind_articles[static_cast<size_t>(k)]));
        qtart += "\r\n";
    }
    write_text_file("QTART", qtart, result.error);
}

}  // namespace

OilKindTotals LEGFRA(StockContext& context, OilKindRun run) {
    OilKindTotals result;
    try {
        book_kinds(context, run, result);
    } catch (const DataFileError& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace qira::stock
