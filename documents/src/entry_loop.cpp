// The dispatch of the entry steps, and the small screen and field helpers
// the steps share.
#include "documents/src/docdesk.h"
#include "framework/legend.h"

namespace qira::documents {

DocDesk::DocDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {}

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
    screen.function_tags = tags;
    framework::FUNK(screen);
}

void DocDesk::beep() { console.beep(); }

}  // namespace qira::documents
