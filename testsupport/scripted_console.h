// A console for tests on the scripted back end: the test's events are the
// input and every frame shown is kept for the assertions. Fixtures derive
// from it to have `backend` and `console` beside their own state. The tests
// that include it link the console layer.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/scripted_backend.h"

namespace qira::testsupport {

struct ScriptedConsole {
    explicit ScriptedConsole(std::vector<console::Event> events = {}, int rows = 25, int cols = 80) {
        auto owned = std::make_unique<console::ScriptedBackend>(std::move(events), rows, cols);
        backend = owned.get();
        console = std::make_unique<console::Console>(std::move(owned));
    }

    // Covers the whole screen with one character, so that a test sees what
    // a window leaves of what was under it.
    void fill(char c, console::Attr attr = 0x07) {
        console::ScreenBuffer& screen = console->screen();
        for (int r = 1; r <= screen.rows(); ++r)
            screen.write(r, 1, std::string(static_cast<size_t>(screen.cols()), c), attr);
    }

    console::ScriptedBackend* backend = nullptr;
    std::unique_ptr<console::Console> console;
};

}  // namespace qira::testsupport
