// The function-key legend of the entry steps, drawn from the fixed-position
// tag string that each step chooses: a side panel at columns 91-100, or a
// two-row bar at the bottom of the screen when the layout setting is "2".
#pragma once

#include "framework/screen_state.h"

namespace qira::framework {

// Draws the legend of state.function_tags in the layout of
// state.legend_layout.
void FUNK(ScreenState& state);
// Fills state.captions from the tag string (characters 1-142): "1"-"9" start
// F1-F9, "." F11, ":" F12, "," the page keys, "+" the + and - keys; "|"
// ends a caption. The captions are emptied first.
void TAGFU(ScreenState& state);
// The empty side panel and the empty bottom bar.
void VISFUN(ScreenState& state);
void VISFUN2(ScreenState& state);

}  // namespace qira::framework
