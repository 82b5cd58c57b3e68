// The pop-up menus of the citrus programs (ZAVEZA's menus, the declaration
// texts of citrustools): captions filled with middle dots to 26 characters,
// in the same box look, at a given corner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"

namespace qira::citrus {

struct CitrusMenu {
    std::vector<std::string> captions;
    std::vector<std::uint8_t> hot;
    std::vector<std::uint8_t> separators;

    // An item, its hot letter at `hot_position` (from 1) of the caption.
    void add(std::string_view text, std::uint8_t hot_position);
    void add_separator();
};

// The menu with its box's upper-left corner at (row, column); returns the
// chosen item (from 1) or popupmenu::menu_escape. `current` is the item
// under the bar on entry and after.
int show_menu(console::Console& console, const CitrusMenu& menu, std::string_view title, int& current, int row = 10,
              int column = 40);

}  // namespace qira::citrus
