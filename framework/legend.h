// The function-key legend of the entry steps, drawn from the fixed-position
// tag string that each step chooses: a side panel at columns 91-100, or a
// two-row bar at the bottom of the screen when the layout setting is "2".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "framework/screen_state.h"

namespace qira::framework {

// A tag string of 170 characters: F1-F9, F11 (key 11) and F12 (key 12) with
// 10-character captions, the page keys and the + and - keys with three, and
// the free text of 28. Keys not given have blank captions.
std::string function_tags(std::initializer_list<std::pair<int, std::string_view>> keys,
                          std::string_view page = {}, std::string_view plus = {},
                          std::string_view free_text = {});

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
