// The tank quantity an oil article of the counter sale counts in its stock
// figure, when the tanks are shared with the oil-mill program: the oil of
// the mill's tanks of the article's category and marks (LEGFRA).
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"

namespace qira::tilldesk {

// `lines` are the oil-mill program's CISTQ, one tank a line of nine
// comma-separated values (quantity, category, four marks, ...); the first
// `tank_count` tanks are looked at. A tank counts when its category's value
// is the article's oil category and every mark it has as "X" the article
// has too. Articles whose alternative code does not begin with "OLIO" count
// no tank.
float tank_quantity(const std::vector<std::string>& lines, long tank_count, const archives::Artico& article);

}  // namespace qira::tilldesk
