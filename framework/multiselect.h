// The multi-select list: the pick list's window, keys, mouse and type-ahead,
// where Enter (or a click on the bar's row) marks or unmarks the row and
// moves on, and ESC or the right button leaves with the marks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/windows.h"
#include "platform/console/console.h"

namespace qira::multiselect {

// Shows `rows` (code page 437 texts) and lets the user mark any of them.
// marks[i] belongs to rows[i] whatever the shown order: a non-zero mark
// shows row i marked (mark_text in front, marked_colour); a toggle sets -1
// for marked and 0 for unmarked, and rows never toggled keep their value.
// The marks change in place at every toggle; there is no cancel. `sort`,
// `window` (right column 0 fits the widest row), `scroll_bar` and
// `bar_colour` are those of the pick list. The screen under the window is
// restored before returning. Throws std::invalid_argument when marks and
// rows differ in size.
void SCELTAM(console::Console& console, std::span<const std::string> rows, std::span<std::int16_t> marks,
             std::int16_t sort, framework::WindowDescriptor window, std::string_view title,
             std::uint8_t scroll_bar, framework::Attr bar_colour, framework::Attr marked_colour,
             std::string_view mark_text);

}  // namespace qira::multiselect
