// A program's screen state over a scripted console of 50 rows, the size the
// full-height lists are drawn for, with a recognisable screen under them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/screen_state.h"
#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"
#include "reflists/reflists.h"

namespace qira::reflists {

// The state refers to the screen, which is built over the base's console. Declaring screen before
// state makes the state go first on destruction.
struct ListFixture : testsupport::ScriptedConsole {
    std::unique_ptr<framework::ScreenState> screen;
    std::unique_ptr<RefListState> state;

    explicit ListFixture(std::vector<console::Event> events = {}) : ScriptedConsole(std::move(events), 50, 132) {
        // Dots make cells that a window has painted, even with blanks, differ from untouched ones.
        fill('.');
        screen = std::make_unique<framework::ScreenState>(*console);
        state = std::make_unique<RefListState>(*screen);
    }

    console::ScreenBuffer& buffer() { return console->screen(); }
    // Columns count from 1 as on screen; column 0 would wrap round and make substr throw.
    std::string text_at(int row, int col, size_t count) {
        return buffer().row_bytes(row).substr(static_cast<size_t>(col - 1), count);
    }
};

inline console::Event enter() { return console::Event::key_event(console::Key::Enter); }
inline console::Event esc() { return console::Event::key_event(console::Key::Esc); }
inline console::Event key(console::Key k) { return console::Event::key_event(k); }
inline std::vector<console::Event> typed(const std::string& text) {
    std::vector<console::Event> events;
    // The cast keeps bytes above 127 from turning negative where char is signed.
    for (char c : text) events.push_back(console::Event::char_event(static_cast<std::uint8_t>(c)));
    return events;
}

}  // namespace qira::reflists
