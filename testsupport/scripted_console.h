// A console for tests on the scripted back end: the test's events are the
// input and every frame shown is kept for the assertions. Fixtures derive
// from it to have `backend` and `console` beside their own state. The tests
// that include it link the console layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/scripted_backend.h"

namespace qira::testsupport {

// Row `row` of a frame (both 1-based) as the code-page bytes on it, from
// column `col` for `count` cells, or to the end of the row.
inline std::string row_bytes(const console::CellBlock& cells, int row, int col = 1, int count = -1) {
    const int end = count < 0 ? cells.cols : col - 1 + count;
    std::string out;
    for (int c = col - 1; c < end; ++c) out += static_cast<char>(cells.at(row - 1, c).ch);
    return out;
}

// A row of the last frame that showed a window, in UTF-8: the very last
// frame shows again what was under it. Empty before two frames.
inline std::string window_row(const console::ScriptedBackend& backend, int row) {
    const auto& frames = backend.frames();
    if (frames.size() < 2) return {};
    return console::cp437_to_utf8(row_bytes(frames[frames.size() - 2].cells, row));
}

// What the last frame shows at `row`, `col` (1-based) for `width` cells, in
// UTF-8; cut at the cell, not the byte, so that a line character counts one.
inline std::string shown_at(const console::ScriptedBackend& backend, int row, int col, size_t width) {
    return console::cp437_to_utf8(
        console::utf8_to_cp437(backend.row_text(row)).substr(static_cast<size_t>(col - 1), width));
}

// Whether any frame shown had `text` on row `row` (1-based), or on any row
// when `row` is 0: for a message that a later frame covers again.
inline bool ever_shown(const console::ScriptedBackend& backend, std::string_view text, int row = 0) {
    for (const auto& frame : backend.frames()) {
        console::ScreenBuffer b(frame.cells.rows, frame.cells.cols);
        b.restore(frame.cells);
        for (int r = row ? row : 1; r <= (row ? row : b.rows()); ++r)
            if (b.row_text(r).find(text) != std::string::npos) return true;
    }
    return false;
}

// The events of typing `text` into a field, each byte a character, and then
// the key that leaves it.
inline std::vector<console::Event> typed(std::string_view text, console::Key end = console::Key::Enter) {
    std::vector<console::Event> events;
    for (char c : text) events.push_back(console::Event::char_event(static_cast<std::uint8_t>(c)));
    events.push_back(console::Event::key_event(end));
    return events;
}

// Two runs of events one after the other; a script reads as the keys are
// pressed. Not found by argument lookup: a test takes it with a using.
inline std::vector<console::Event> operator+(std::vector<console::Event> a, const std::vector<console::Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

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
