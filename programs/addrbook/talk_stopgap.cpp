// Until ConsoleProgram has them: editing a field, showing, the bar, beep, notice.
#include "framework/legend.h"
#include "programs/addrbook/addrbook.h"

namespace qira::addrbook {

// Sets the position, width, text and navigation for one edit and returns its exit code. Other
// settings of field, such as upper_case, stay as the caller left them, so they must be set before
// the call and put back after it.
int AddrBook::edit(int row, int column, int width, std::string initial, int navigation_mode) {
    console.set_cursor(row, column);
    field.width = static_cast<std::int16_t>(width);
    field.initial_text = std::move(initial);
    field.navigation_mode = navigation_mode;
    framework::r20000(screen, field);
    return field.exit_code;
}

void AddrBook::show(int row, int column, std::string_view text, int foreground, int background) {
    console.screen().write(row, column, text, console::make_attr(foreground, background));
}

void AddrBook::show_bar(const std::string& tags) {
    screen.function_tags = tags;
    framework::FUNK(screen);
}

void AddrBook::beep() { console.beep(); }

// Blocks until one event arrives, then puts the covered screen back.
void AddrBook::notice(std::string_view title, std::string_view text) {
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
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), window, title);
    // Cut to 45 characters: from column 43 the text ends at 87 at the latest, inside the edge at
    // 90.
    show(22, 43, text.substr(0, 45), 15, 12);
    beep();
    console.read_event();
    framework::FINCHIU(console.screen(), std::move(saved));
}

}  // namespace qira::addrbook
