// What a tank holds: the check of a document line's article against its
// tank (CON_CIS) and the stamp a register movement puts on the tank it
// fills (WRI_CIS).
#pragma once

#include <string_view>

#include "archives/layouts.h"
#include "stock/context.h"

namespace qira::stock {

// 1 when the tank names contents (category, organic, cold-extracted) that
// differ from the article's, 0 when they agree or the tank names none.
int CON_CIS(StockContext& context, long tank, std::string_view article_category, std::string_view article_organic,
            std::string_view article_cold_extracted);

// Stamps the tank a load or transfer goes into with the movement's category
// and flags. An unload, no tank, or a tank beyond the tank count writes
// nothing; returns whether a record was written.
bool WRI_CIS(StockContext& context, const archives::Morego& move);

}  // namespace qira::stock
