// Pomace stock (CONSAN): the pomace processing register turned into tank
// loads of pomace oil and into the totals of the pomace articles.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "stock/context.h"

namespace qira::stock {

// The four-digit season code of a work date DDMMYY: the season runs from
// September ("151024" and "150325" give "2425").
std::string season_code(std::string_view work_date);

// Sets the archive's season code from the work date, reads the pomace
// settings and the processing register, hands every day's crude pomace oil
// above 0 to `load` with the day's tank (days of tank 0, or of a tank beyond
// tank_count, are noted and load nothing) and writes the five sums into the
// articles the settings name.
void CONSAN(StockContext& context, const std::function<void(long tank, float oil)>& load, Notes& notes,
            long tank_count);

}  // namespace qira::stock
