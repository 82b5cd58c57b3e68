// Talking to the user: a field edited at its place, text shown, the key bar,
// the beep, a framed notice and a yes/no question.
#include "framework/legend.h"
#include "framework/windows.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

namespace {

// The box of both notice() and ask_yes_no(), rows 20 to 24 and columns 40 to 90. Those two write
// their text at row 22 from column 43, so moving or narrowing this window means changing their
// positions and the 45-character cut too.
framework::WindowDescriptor message_window() {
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
    return window;
}

}  // namespace

// Returns only the exit code; the text typed stays in field.result, where ask_yes_no() takes it
// before another edit.
int SetupDesk::edit(int row, int col, int width, std::string initial) {
    console.set_cursor(row, col);
    field.width = static_cast<std::int16_t>(width);
    field.initial_text = std::move(initial);
    field.navigation_mode = 0;
    framework::r20000(screen, field);
    return field.exit_code;
}

void SetupDesk::show(int row, int col, std::string_view text, int foreground, int background) {
    screen.screen().write(row, col, text, console::make_attr(foreground, background));
}

void SetupDesk::show_bar(const std::string& tags) {
    screen.function_tags = tags;
    framework::FUNK(screen);
}

void SetupDesk::beep() { console.beep(); }

// The 45 characters kept end at column 87, inside the frame whose right side is column 90. One
// console event of whatever kind ends the wait and is used up.
void SetupDesk::notice(std::string_view title, std::string_view text) {
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), message_window(), title);
    show(22, 43, text.substr(0, 45), 15, 12);
    beep();
    console.read_event();
    framework::FINCHIU(screen.screen(), std::move(saved));
}

// The question is not cut, so its length places the answer: "Salvo le modifiche [S/N]" has 24
// characters, which puts the answer at column 68, one blank after the text.
char SetupDesk::ask_yes_no(std::string_view question) {
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), message_window(), "Parametri");
    show(22, 43, question, 15, 12);
    // The caller's flag is put back after the loop, which is why both ways out are a break and not
    // a return.
    const int zone_flag = std::exchange(field.zone_flag, 0);
    char answer = 0;
    for (;;) {
        const int code = edit(22, 44 + static_cast<int>(question.size()), -1, "");
        // ESC alone is told apart by its code. After another exit key the typed text decides, and
        // an empty or different text beeps and asks again.
        if (code == framework::kExitEsc) break;
        const std::string typed = archives::trim(field.result);
        if (typed == "S" || typed == "s" || typed == "N" || typed == "n") {
            answer = static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
            break;
        }
        beep();
    }
    field.zone_flag = zone_flag;
    framework::FINCHIU(screen.screen(), std::move(saved));
    return answer;
}

}  // namespace qira::setupdesk
