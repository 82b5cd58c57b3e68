// A back end for tests: input from a list of events, output kept in memory.
// Programs run headless on it; the test reads back what was shown, frame by
// frame, and what was rung.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"

namespace qira::console {

class ScriptedBackend : public Backend {
public:
    // What one present() showed.
    struct Frame {
        CellBlock cells;
        CursorState cursor;
        std::string title;
    };

    explicit ScriptedBackend(std::vector<Event> events = {}, int rows = 25, int cols = 80);

    // More input, after what is still queued.
    void push(Event event) { events_.push_back(event); }
    void push(const std::vector<Event>& events);
    // Each byte of the text (code page 437) as a character key.
    void type(std::string_view text);
    std::size_t pending() const { return events_.size(); }

    // The size is fixed: a request is granted when it fits.
    int rows() const override { return shown_.rows(); }
    int cols() const override { return shown_.cols(); }
    bool request_size(int rows, int cols) override;
    void present(ScreenBuffer& screen, const CursorState& cursor, const std::string& title) override;
    // The next scripted event. Once the script is used up every call gives a
    // Close event at once, so a program that wants more input than the test
    // gave ends instead of hanging.
    std::optional<Event> next_event(int timeout_ms) override;
    void beep() override { beeps_.push_back(frames_.size()); }

    // The screen as last presented.
    const ScreenBuffer& shown() const { return shown_; }
    std::string row_text(int row) const { return shown_.row_text(row); }  // UTF-8, full width
    // Every row in UTF-8 with its trailing blanks removed, joined by '\n'.
    std::string text() const;
    const std::vector<Frame>& frames() const { return frames_; }
    const std::string& title() const { return title_; }
    const CursorState& cursor() const { return cursor_; }
    // For each beep, how many frames had been presented before it.
    const std::vector<std::size_t>& beeps() const { return beeps_; }

private:
    std::deque<Event> events_;
    ScreenBuffer shown_;
    int last_rows_ = 0;  // size of the buffer presented last
    int last_cols_ = 0;
    CursorState cursor_;
    std::string title_;
    std::vector<Frame> frames_;
    std::vector<std::size_t> beeps_;
};

}  // namespace qira::console
