// Tank quantities by oil kind (LEGFRA, ELART): this system's CISTQ and the
// oil-mill program's CISTQ read tank by tank, each tank's oil booked into the
// article that stands for its kind, the per-kind totals written to QTART.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "stock/context.h"

namespace qira::stock {

inline constexpr int oil_kind_slots = 30;

// The kind (1 to 13) of a tank's oil by its category and organic and
// cold-extracted flags (each compared trimmed), or 0 when none matches.
int oil_kind(std::string_view category, std::string_view organic, std::string_view cold_extracted);

struct OilKindTotals {
    std::array<long, oil_kind_slots + 1> kind_articles{};  // slot k: the article of kind k, or 0
    std::vector<float> totals;                             // by article, 0 to the article count + 1
    Notes notes;
    std::string error;  // QTART could not be written
    float total(long article) const {
        return article >= 0 && article < static_cast<long>(totals.size()) ? totals[static_cast<size_t>(article)] : 0;
    }
};

// What LEGFRA does besides working out the totals.
enum class OilKindRun {
    book,        // the kind articles' unloads rewritten and QTART written
    totals_only  // for a stock panel: nothing is written
};

// LEGFRA; the caller runs it only when the oil-mill link is on.
OilKindTotals LEGFRA(StockContext& context, OilKindRun run = OilKindRun::book);

}  // namespace qira::stock
