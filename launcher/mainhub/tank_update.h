// The tanks shared with the outside oil-mill program: its tank list CISTQ
// (one tank a line, in tank order, nine comma-separated items) brings the
// tank records of this company and year up to date at each start of the
// main menu.
#pragma once

#include <string_view>

#include "archives/archive.h"

namespace qira::mainhub {

// Line n is tank n, for the first 200. A line of fewer than nine items is
// passed over (its tank is left as it is). A tank beyond the tank count is
// created with its capacity, description and code (items 7, 8, 9) and the
// count raised to it, under the counter's record lock; on every listed
// tank the category and the four flags (items 2 to 6) are stored where
// they differ. A missing list changes nothing. The archive's codes name
// INCIST and CISTER.
void update_shared_tanks(archives::Archive& archive, std::string_view register_folder);

}  // namespace qira::mainhub
