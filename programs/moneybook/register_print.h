// The cash register print (F2 "Stampa Reg"): the movements of a period in
// date order, 127 columns on a landscape page, a heading on every page and
// at every page's foot its totals, the totals carried over from earlier
// movements and pages, and the cash balance.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"

namespace qira::moneybook {

// The print lines of movements 1..count of CASSA (slot 45, open) dated from
// `from` to `to` (DDMMYY, both included); a page begins with the page-start
// line, ends with its foot and a form feed. No movement in the period gives
// no line.
std::vector<std::string> cash_register(archives::Archive& archive, long count, const std::string& from,
                                       const std::string& to);

}  // namespace qira::moneybook
