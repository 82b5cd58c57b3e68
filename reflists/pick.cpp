/*
 * Prepares the shared window descriptor for a list and runs the pick list on it. A caller first
 * sets one of the two window styles, then calls pick, which uses whatever the descriptor holds at
 * that moment.
 */
#include "reflists/pick.h"

#include <span>

#include "framework/picklist.h"

namespace qira::reflists {

namespace {

void set_list_window(framework::WindowDescriptor& w) {
    w.top = 1;
    w.left = 1;
    w.bottom = 50;
    w.right = 0;
    w.shadow = 0;
}

}  // namespace

void set_country_list_window(framework::WindowDescriptor& w) {
    set_list_window(w);
    w.style = 0;
    w.title_position = 1;
    w.shadow_colour = 8;
    w.text_colour = 0xF0;
    w.frame_colour = 0x80;
    w.title_colour = 0x8E;
}

void set_code_list_window(framework::WindowDescriptor& w) {
    set_list_window(w);
    w.style = 1;
    w.title_position = 2;
    w.shadow_colour = 7;
    w.text_colour = 0xF0;
    w.frame_colour = 0x70;
    w.title_colour = 0x70;
}

int pick(RefListState& state, const std::vector<std::string>& table, std::int16_t sort,
         std::string_view title, framework::Attr bar_colour) {
    // The table must hold at least slot 0, since subspan(1) is undefined on an empty one. Skipping
    // that slot keeps the blank entry off the screen.
    state.screen.window_title = title;
    state.pick_result = framework::SCELTA(state.screen.console, std::span(table).subspan(1), 1, sort,
                                          state.screen.window, state.screen.window_title, 0,
                                          bar_colour);
    return state.pick_result;
}

}  // namespace qira::reflists
