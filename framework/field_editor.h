// The field editor: edits one field at the cursor and tells the caller which
// key ended the edit. Every entry step of a program sets width, initial text
// and mask here, calls r20000 and branches on the exit code.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "framework/screen_state.h"
#include "framework/windows.h"

namespace qira::framework {

// Exit codes: 0 Enter or arrow down (or a click on a zone); 1 arrow up or F1;
// 2..10 F2..F10 (10 also ESC); 11/12 page up/down in navigation mode 1, F11/F12
// in mode 2; 13 Tab, or "-" in mode 1; 14 "+" in mode 1.
constexpr int kExitEnter = 0;
constexpr int kExitUp = 1;
constexpr int kExitEsc = 10;
constexpr int kExitPageUp = 11;
constexpr int kExitPageDown = 12;
constexpr int kExitTab = 13;
constexpr int kExitPlus = 14;

// The console went away while a field was being edited (window closed, the
// program asked to end): no more keys will come, so the program must end.
class ConsoleClosed : public std::runtime_error {
public:
    ConsoleClosed() : std::runtime_error("Console chiusa") {}
};

// The shared variables of the program state that the editor reads and writes.
struct FieldEditor {
    // Above 0: numeric field of that many characters; below 0: text field of
    // minus that many characters; 0: numeric field as long as the initial
    // text (at least 1). Set to 0 at the normal end.
    std::int16_t width = 0;
    std::string initial_text;  // shown at the start; cleared at the normal end
    std::string result;        // the edited value
    int exit_code = 0;
    int navigation_mode = 0;   // 0 ordinary, 1 form navigation, 2 F11/F12 end the edit
    // Position n "1" lets F-key n (position 1 also arrow up) end the edit.
    std::string key_mask;
    int upper_case = 0;        // non-zero: a-z typed become A-Z; cleared at the normal end
    // Non-zero: every typed character is shown as character 254, for the
    // password and PIN fields; cleared at the end, as upper_case.
    int masked = 0;

    // Click zones: each "row.column.length.x"; with zone_flag 1 a left click
    // inside one ends the edit with exit 0 and the initial text as result.
    int zone_flag = 0;
    std::array<std::string, 200> zones;
    int zone_hit = 0;          // 1 when a click hit a zone
    int clicked_zone = 0;      // which zone (1-200) the last click hit, 0 none
    // On a hit: 1 gives back zone_screen and repaints the field, 2 or more
    // only gives back the screen, 0 only repaints; reset to 0.
    int zone_screen_mode = 0;
    SavedScreen zone_screen;
    // Runs when a click hit a zone (the program moves to the clicked field).
    std::function<void()> CHAINP;

    int status_row = 0;        // where the mouse position is shown; 50 when 0 or less

    // Colours, foreground first.
    int editing_foreground = 9, editing_background = 14;
    int finished_foreground = 0, finished_background = 15;
    // The default colours restored at the normal end: this background, and
    // as foreground the second box line colour (ScreenState::box_foreground_2),
    // which the box routines share.
    int default_background = 15;
};

// The default colours of the field editor: box_foreground_2 on default_background.
console::Attr default_colour(const ScreenState& screen, const FieldEditor& field);

// Edits one field at the console's cursor. Throws ConsoleClosed when the
// console closes during the edit.
void r20000(ScreenState& screen, FieldEditor& field);

}  // namespace qira::framework
