// What a tank holds: the check of a document line's article against its
// tank (CON_CIS) and the stamp a register movement puts on the tank it
// fills (WRI_CIS).
#pragma once

#include <string_view>

#include "archives/layouts.h"
#include "stock/context.h"

namespace qira::stock {

// Which way the oil goes: drawn from the tank (a production, a sale) or
// put into it (a load).
enum class TankUse { draw, receive };

// The one rule of what a tank takes, for every program that names a tank
// for an article: a seed-oil tank ("S") takes any article; a tank that names
// no contents (category, organic and cold-extracted marks all blank) holds
// no oil to draw, yet takes the first oil it receives (the load then gives
// it that oil's category); any other tank takes only an article of its own
// category and marks, each compared trimmed.
bool tank_accepts(const archives::Cister& tank, std::string_view article_category,
                  std::string_view article_organic, std::string_view article_cold_extracted, TankUse use);

// 1 when the tank names contents (category, organic, cold-extracted) that
// differ from the article's, 0 when tank_accepts takes it for `use`.
int CON_CIS(StockContext& context, long tank, std::string_view article_category, std::string_view article_organic,
            std::string_view article_cold_extracted, TankUse use = TankUse::receive);

// Stamps the tank a load or transfer goes into with the movement's category
// and flags. An unload, no tank, or a tank beyond the tank count writes
// nothing; returns whether a record was written.
bool WRI_CIS(StockContext& context, const archives::Morego& move);

}  // namespace qira::stock
