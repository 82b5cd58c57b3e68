// Framed boxes drawn from the box description held in the screen state: four
// coordinates as text, a frame style, a colour scheme, an optional title and
// an optional outer frame.
#pragma once

#include <string_view>

#include "framework/screen_state.h"

namespace qira::framework {

// Draws the box of state.box_coordinates ("top,left,bottom,right") with the
// other box settings, then resets style, scheme, title, title style, outline
// and plain-title flag to their defaults and the line colours to their values
// on entry; the coordinates stay. The interior is left as it is.
void r10700(ScreenState& state);
// One box of the given corners, frame style and title, the other settings
// as they stand: r10700 with those three set.
void draw_box(ScreenState& state, std::string_view corners, int frame_style, std::string_view title);

}  // namespace qira::framework
