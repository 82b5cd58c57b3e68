// The lot carry-over: the work year's lot file LOTTI rebuilt from the
// productions and the unloading documents of one to three earlier years, so
// that each lot starts the year with what was produced and unloaded up to
// 1 January. The movements and their effect on a lot are the stock module's
// (the one lot rule of the suite). The file keeps its layout: record 1 holds
// the count (the last record in use) and no lot; lots are records 2 on.
#pragma once

#include <string>
#include <vector>

#include "archives/catalogue.h"

namespace qira::textdeck {

// The two-digit year codes of the `years` years before `year_code`, the
// oldest first ("25", 2 -> "23", "24"); a year before 2000 is left out.
std::vector<std::string> earlier_year_codes(const std::string& year_code, int years);

struct CarryOver {
    bool ok = false;
    std::string error;  // in Italian
    long lots = 0;
};

// Builds the lots into a work file (named with the terminal's suffix) and
// renames it over the work year's LOTTI only once it is whole: a failure
// leaves the old file as it was. `codes` name the work year and company.
CarryOver carry_over_lots(const archives::Codes& codes, const std::vector<std::string>& earlier_years,
                          const std::string& terminal);

}  // namespace qira::textdeck
