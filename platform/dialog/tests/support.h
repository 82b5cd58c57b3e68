// Running a dialog headless on the scripted console back end.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"

namespace qira::dialog::testing {

struct ScriptedConsole : testsupport::ScriptedConsole {
    explicit ScriptedConsole(std::vector<console::Event> events = {})
        : testsupport::ScriptedConsole(std::move(events)) {}
    // The screen of the last frame that showed the window (the very last
    // one shows what was under it again).
    std::string window_row(int row) const { return testsupport::window_row(*backend, row); }
};

}  // namespace qira::dialog::testing
