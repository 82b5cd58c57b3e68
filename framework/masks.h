// Screen masks of the forms: mask lines that carry their own position
// ("RR CC   text": row in characters 1-2, column in 4-5, text from 9) and use
// plain ASCII for box lines, the clean-up of a drawn rectangle, and the
// code box in the upper-right corner of the entry screens. Mask texts are
// code page 437.
#pragma once

#include <string_view>

#include "framework/screen_state.h"

namespace qira::framework {

// Prints a mask line in foreground 1 on the mask background, box lines (179
// and "-", which becomes 196) in dark grey; leaves 9 on the mask background
// current and the mask background setting at 0.
void RIMAS(ScreenState& state, std::string_view line);
// Converts, on screen, the cells under a mask line's text: "+" "*" "-" "|"
// to box corners and lines, colour letters (b n v g r c) to blanks on their
// colour.
void POSCA(ScreenState& state, std::string_view line);
// Cleans the rectangle clean_first_row..clean_last_row,
// clean_first_column..clean_last_column: value dots and "~" become coloured
// blanks, "+" "-" "|" box lines.
void PUBIA(ScreenState& state);
// The "Codice" box, rows 1 to 5.
void CODIXE(ScreenState& state);
// The bare entry screen: rows 1 to 47 blank in light grey on black, then
// the code box at `code_box_column` (kept as the state's code box column).
void bare_entry_screen(ScreenState& state, int code_box_column);

}  // namespace qira::framework
