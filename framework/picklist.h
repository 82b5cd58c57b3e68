// The pick list: a framed window over a list of texts with a selection bar
// moved by keys, mouse and type-ahead of the first letters.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/list_core.h"
#include "framework/windows.h"
#include "platform/console/console.h"

namespace qira::framework {

// Shows `items` (code page 437 texts; items[0] has the caller's index
// `first_index`) and returns the caller's index of the chosen item, or -1
// when the user gives up (ESC, right mouse button, the window closed) or
// there is nothing to choose. `sort` above 0 shows the items in ascending
// byte order, below 0 descending; the result is still the caller's index.
// A window right column of 0 fits the window to the longest item.
// `scroll_bar` non-zero draws a scroll bar on the right frame; 2 widens the
// part of it that a click takes as the thumb. The screen under the window is
// restored before returning.
int SCELTA(console::Console& console, std::span<const std::string> items, int first_index,
           std::int16_t sort, WindowDescriptor window, std::string_view title,
           std::uint8_t scroll_bar, Attr bar_colour);
// The same over rows made as they are shown (a list over a whole table).
int SCELTA(console::Console& console, const ListRows& items, int first_index, std::int16_t sort,
           WindowDescriptor window, std::string_view title, std::uint8_t scroll_bar, Attr bar_colour);

}  // namespace qira::framework
