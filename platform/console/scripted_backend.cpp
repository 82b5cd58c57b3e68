/*
 * Plays a queue of events to a program and mirrors what it presents in memory. Input leaves the
 * front of the queue while push() and type() add at the back; each present() copies the changed
 * cells into the mirror, then stores the whole mirror as a frame.
 */
#include "platform/console/scripted_backend.h"

namespace qira::console {

ScriptedBackend::ScriptedBackend(std::vector<Event> events, int rows, int cols)
    : events_(events.begin(), events.end()), shown_(rows, cols) {}

void ScriptedBackend::push(const std::vector<Event>& events) {
    events_.insert(events_.end(), events.begin(), events.end());
}

void ScriptedBackend::type(std::string_view text) {
    for (char ch : text) events_.push_back(Event::char_event(static_cast<std::uint8_t>(ch)));
}

bool ScriptedBackend::request_size(int rows, int cols) {
    return rows <= shown_.rows() && cols <= shown_.cols();
}

void ScriptedBackend::present(ScreenBuffer& screen, const CursorState& cursor,
                              const std::string& title) {
    // The mirror keeps its size, and take_changes() touches only cells inside both buffers: after
    // a 50-row buffer, a 24-row one would leave old text on row 25.
    if (screen.rows() != last_rows_ || screen.cols() != last_cols_) {
        // The buffer changed size: what it no longer covers shows blank.
        for (int r = 1; r <= shown_.rows(); ++r)
            for (int c = 1; c <= shown_.cols(); ++c)
                if (r > screen.rows() || c > screen.cols()) shown_.set(r, c, Cell{});
        last_rows_ = screen.rows();
        last_cols_ = screen.cols();
    }
    shown_.take_changes(screen);
    screen.mark_presented();
    cursor_ = cursor;
    title_ = title;
    frames_.push_back(Frame{shown_.save(), cursor, title});
}

std::optional<Event> ScriptedBackend::next_event(int /*timeout_ms*/) {
    if (events_.empty()) {
        Event close;
        close.type = Event::Type::Close;
        return close;
    }
    Event event = events_.front();
    events_.pop_front();
    return event;
}

std::string ScriptedBackend::text() const {
    std::string out;
    for (int r = 1; r <= shown_.rows(); ++r) {
        std::string row = shown_.row_bytes(r);
        // An all-blank row gives npos, and npos + 1 wraps to 0, so the whole row goes.
        row.erase(row.find_last_not_of(std::string_view(" \0", 2)) + 1);  // NUL shows blank
        if (r > 1) out += '\n';
        out += cp437_to_utf8(row);
    }
    return out;
}

}  // namespace qira::console
