// The pop-up menu box: a vertical menu in a framed box over the current
// screen, with a selection bar, hot letters, separator lines that the bar
// skips and an optional help line. The screen under it is restored before
// it returns.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/windows.h"
#include "platform/console/console.h"

namespace qira::popupmenu {

// What TENDINA returns besides a line's index.
inline constexpr int menu_escape = -1;       // ESC, right click, left click beside the box
inline constexpr int menu_no_line = -2;      // no line from the current one on can take the bar
inline constexpr int menu_left = -8;         // Left arrow
inline constexpr int menu_right = -9;        // Right arrow
inline constexpr int menu_alt_x = -10;       // Alt+X

struct MenuColours {
    framework::Attr hot;        // the hot letters
    framework::Attr separator;  // separator lines
    framework::Attr help;       // the help line
    framework::Attr bar;        // the selection bar
};

// Shows captions[0..n-1] as the lines first_index .. first_index + n - 1.
// hot_positions (1-based within the caption), help_texts and separators run
// parallel to the captions; entries they lack count as no hot letter, no
// help and not a separator. The bar starts on `current_line` (an index;
// below the first line counts as the first) or the next line after it that
// is not a separator. `window` gives the top row and the left column; its
// bottom row and right column are worked out from the lines and written
// back. help_row 0 shows no help line.
//
// Returns the chosen line's index or one of the codes above; current_line
// then holds the result, except after ESC (menu_escape), when it holds the
// line that was under the bar.
int TENDINA(console::Console& console, std::span<const std::string> captions,
            std::span<const std::uint8_t> hot_positions, std::span<const std::string> help_texts,
            std::span<const std::uint8_t> separators, int first_index, int& current_line,
            framework::WindowDescriptor& window, std::string_view title, std::uint8_t help_row,
            MenuColours colours);

}  // namespace qira::popupmenu
