// Works out the bytes that bring an xterm-compatible terminal from what it
// shows to what the screen buffer holds: only cells that differ are
// written, with short cursor moves, 16-colour SGR attributes, code page 437
// as UTF-8, the title by OSC and the cursor last.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/console/console.h"

namespace qira::console {

class TerminalPainter {
public:
    // The bytes for one update; the buffer's dirty marks are cleared. Only
    // the part of the buffer inside the terminal's rows x cols is shown.
    std::string paint(ScreenBuffer& screen, const CursorState& cursor, const std::string& title,
                      int term_rows, int term_cols);
    // Forget what the terminal shows (after a resize, or another program
    // ran on it): the next update clears it and draws everything.
    void invalidate() { known_ = false; }

private:
    void move_to(std::string& out, int row, int col);
    void set_attr(std::string& out, Attr attr);
    Cell& shown(int row, int col) {
        return shown_[static_cast<size_t>((row - 1) * cols_ + (col - 1))];
    }

    bool known_ = false;
    int rows_ = 0;  // the part of the buffer shown, as painted last
    int cols_ = 0;
    int term_cols_ = 0;
    std::vector<Cell> shown_;
    int cur_row_ = 0;  // where the terminal's cursor is; 0: not known
    int cur_col_ = 0;
    int cur_attr_ = -1;  // attribute in force; -1: not known
    std::optional<bool> cursor_visible_;
    std::optional<std::string> title_;
};

// The SGR parameters of an attribute byte: "fg;bg" in the console's
// colour order mapped to the terminal's.
std::string sgr_colours(Attr attr);

}  // namespace qira::console
