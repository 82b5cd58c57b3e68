// What every list of the module does to show a table: the shared window
// descriptor set for the list (its close-box byte keeps the program's value)
// and the pick list over rows 1 upward.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reflists/reflists.h"

namespace qira::reflists {

// Full-height list from the upper-left corner, fitted to its rows: the
// invisible frame with the title in the top line (the country lists) ...
void set_country_list_window(framework::WindowDescriptor& window);
// ... or the single frame with the title centred (the other lists).
void set_code_list_window(framework::WindowDescriptor& window);

// Shows rows 1 upward of `table` (which holds its empty slot 0) with the shared descriptor and `title`;
// stores and returns the chosen index or -1.
int pick(RefListState& state, const std::vector<std::string>& table, std::int16_t sort,
         std::string_view title, framework::Attr bar_colour);

}  // namespace qira::reflists
