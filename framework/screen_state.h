// The shared screen variables of a console program that the window, legend,
// box and mask routines read and write. The program's state embeds one of
// these; the terminal configuration fills the screen-rows setting and the
// box line colours at start.
#pragma once

#include <array>
#include <string>

#include "framework/windows.h"
#include "platform/console/console.h"

namespace qira::framework {

struct ScreenState {
    explicit ScreenState(console::Console& console_) : console(console_) {}
    ScreenBuffer& screen() { return console.screen(); }

    console::Console& console;

    // The colour that the last routine left current (programs print in it).
    Attr colour = console::make_attr(7, 0);

    // The screen-rows setting: the console's row count (0 or less: the
    // legend bar sits at row 48; 60 widens the bar and moves the code box).
    int screen_rows = 0;

    // WINAP / WINCH: the shared window descriptor, its title and the handle
    // of the screen saved under it.
    WindowDescriptor window;
    std::string window_title;
    SavedScreen window_handle;

    // Function-key legend: the tag string the current entry step chose, the
    // layout setting ("2" bottom bar, anything else side panel) and the
    // captions parsed from the tags (1-9 F1-F9, 11 F11, 12 F12, 13 page keys,
    // 14 the + and - keys; 0 and 10 unused).
    std::string function_tags;
    std::string legend_layout;
    std::array<std::string, 15> captions;

    // The box to draw next, reset after every box.
    std::string box_coordinates;  // "top,left,bottom,right"
    int box_frame_style = 0;      // 0 single, 1 double, 2 full blocks
    int box_scheme = 0;           // colour scheme 0..5
    std::string box_title;        // blank: no title
    int box_title_style = 0;      // 0..4
    int box_outline = 0;          // 0 raised, 1 swapped line colours, 2 also an outer frame
    int box_plain_title = 0;      // 1: title without joints
    // The two line foregrounds of a box (the second is also the default
    // foreground that the field editor restores), and the background that
    // colour scheme 2 takes, set by the program that uses it.
    int box_foreground_1 = 0;
    int box_foreground_2 = 0;
    int box_scheme2_background = 0;

    // Background of the next mask line (0 or less: 7), reset after each line.
    int mask_background = 0;
    // Rectangle that PUBIA cleans.
    int clean_first_row = 0;
    int clean_last_row = 0;
    int clean_first_column = 0;
    int clean_last_column = 0;
    // Column of the code box; 0 or less: the default for the screen size.
    int code_box_column = 0;
};

// WINAP: a 5 x 5 blank box in colour 176 at the upper-left corner over a
// saved screen; WINCH gives that screen back.
void WINAP(ScreenState& state);
void WINCH(ScreenState& state);

}  // namespace qira::framework
