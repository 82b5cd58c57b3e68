// The dispatch of the entry steps, and the small screen and field helpers
// the steps share.
#include "documents/src/docdesk.h"
#include "framework/legend.h"
#include "framework/windows.h"

namespace qira::documents {

DocDesk::DocDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {}

// Runs one step and returns the number of the step to run next: the print dialog, for example,
// gives step::restart, which leads to r2010 when passed in again. A number without a case gives
// step::exit.
int DocDesk::run_step(int next) {
    switch (next) {
        case step::top: return r370();
        case step::restart: return r2010();
        case step::selection: return r400();
        case step::prompt: return r410();
        case step::show: return r440();
        case step::header: return r500();
        case step::print_dialog: return FATSTA();
        case step::lines: return HeaderSteps(*this).lines_pending();
        default: return step::exit;
    }
}

// Sets up the field descriptor shared by the steps, then runs the editor on it and returns its
// exit code. The key mask is copied from the state at each call, so a change made there takes
// effect at the next edit.
int DocDesk::edit(int row, int col, int width, std::string initial, int navigation_mode) {
    console.set_cursor(row, col);
    field.width = static_cast<std::int16_t>(width);
    field.initial_text = std::move(initial);
    field.navigation_mode = navigation_mode;
    field.key_mask = state_.key_mask;
    framework::r20000(screen, field);
    return field.exit_code;
}

void DocDesk::show(int row, int col, std::string_view text, int foreground, int background) {
    screen.screen().write(row, col, text, console::make_attr(foreground, background));
}

void DocDesk::show_bar(const std::string& tags) {
    // Stored first because FUNK receives nothing but the screen.
    screen.function_tags = tags;
    framework::FUNK(screen);
}

void DocDesk::beep() { console.beep(); }

void DocDesk::notice(std::string_view title, std::string_view text) {
    framework::WindowDescriptor window;
    window.top = 20;
    window.left = 40;
    window.bottom = 24;
    window.right = 90;
    window.style = 1;
    window.title_position = 2;
    window.shadow = 2;
    window.shadow_colour = 7;
    window.text_colour = console::make_attr(15, 12);
    window.frame_colour = console::make_attr(14, 12);
    window.title_colour = console::make_attr(0, 12);
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, title);
    // Without a line break find gives npos, and the whole text is taken.
    std::string_view first_line = text.substr(0, text.find('\n'));
    // 45 characters from column 43 end at column 87, inside the window's right edge at 90.
    show(22, 43, first_line.substr(0, 45), 15, 12);
    beep();
    // Holds the window open until an event arrives; the saved screen is put back right after.
    console.read_event();
    framework::FINCHIU(screen.screen(), std::move(saved));
}

}  // namespace qira::documents
