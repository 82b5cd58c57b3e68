// The tank program's two printed reports as their lines: the stock
// situation of every tank and the movement card of one tank, each tank's
// stock valued at the average price of its loads.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"

namespace qira::tankdesk {

// Tank t at t - 1; movements in number order.
std::vector<std::string> stock_situation(const std::vector<archives::Cister>& tanks,
                                         const std::vector<archives::Movcist>& moves, std::string_view work_date);

std::vector<std::string> movement_card(long tank_number, const archives::Cister& tank,
                                       const std::vector<archives::Movcist>& moves,
                                       const std::function<std::string(long)>& party_name,
                                       std::string_view work_date);

}  // namespace qira::tankdesk
