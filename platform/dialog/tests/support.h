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
    std::string window_row(int row) const {
        const auto& frames = backend->frames();
        if (frames.size() < 2) return {};
        const console::CellBlock& cells = frames[frames.size() - 2].cells;
        std::string bytes;
        for (int c = 0; c < cells.cols; ++c) bytes += static_cast<char>(cells.at(row - 1, c).ch);
        return console::cp437_to_utf8(bytes);
    }
};

}  // namespace qira::dialog::testing
