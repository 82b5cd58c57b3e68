/*
 * Offers the origins in two ways: as pick lists that return the chosen row, and as reminder
 * windows that stay open while the user types a number. Both take their rows from the row builders
 * and use the program's shared window descriptor, so each call overwrites the settings of the
 * last. The reminders leave pick_table and pick_result alone.
 */
#include "framework/windows.h"
#include "reflists/pick.h"
#include "reflists/reflists.h"
#include "reflists/rows.h"

namespace qira::reflists {

namespace {

constexpr framework::Attr kCodeBar = 0xCF;
constexpr framework::Attr kReminderRows = 0xB0;  // black on light cyan

struct Reminder {
    std::uint8_t top, left, bottom, right;
    std::uint8_t shadow;
    framework::Attr frame_colour, title_colour;
    const char* title;
};

// Opens the reminder window (frame style and close box keep the program's
// values) and writes the rows one a line inside it.
void show_reminder(RefListState& state, const Reminder& r, const std::vector<std::string>& rows) {
    framework::WindowDescriptor& w = state.screen.window;
    w.top = r.top;
    w.left = r.left;
    w.bottom = r.bottom;
    w.right = r.right;
    w.title_position = 1;
    w.shadow = r.shadow;
    w.shadow_colour = 8;
    w.text_colour = kReminderRows;
    w.frame_colour = r.frame_colour;
    w.title_colour = r.title_colour;
    state.screen.window_title = r.title;
    state.screen.window_handle = framework::FINAPRI(state.screen.screen(), w, state.screen.window_title);
    for (std::size_t i = 1; i < rows.size(); ++i)
        state.screen.screen().write(r.top + static_cast<int>(i), r.left + 1, rows[i], kReminderRows);
    state.screen.colour = kReminderRows;
}

}  // namespace

int RIC_ORIG(RefListState& state) {
    state.pick_table = macro_area_rows();
    set_code_list_window(state.screen.window);
    return pick(state, state.pick_table, 0, "", kCodeBar);
}

int XRICSPE(RefListState& state) {
    state.pick_table = specific_origin_rows();
    set_code_list_window(state.screen.window);
    return pick(state, state.pick_table, 0, "", kCodeBar);
}

void XORIG(RefListState& state) {
    show_reminder(state, {32, 1, 47, 120, 0, 0x60, 0x6E, "ORIGINE MACROAREA"},
                  macro_area_reminder_rows());
}

void XOSPE(RefListState& state) {
    show_reminder(state, {19, 36, 43, 61, 2, 0x80, 0x8E, "ORIGINE SPECIFICA"},
                  specific_origin_reminder_rows());
}

}  // namespace qira::reflists
