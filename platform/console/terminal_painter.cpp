#include "platform/console/terminal_painter.h"

#include <algorithm>

namespace qira::console {

namespace {

// Console colour k (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 grey; +8 bright) is terminal colour kAnsi[k & 7].
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A gap this short on the same row is cheaper to write over than to jump.
constexpr int kShortGap = 3;

}  // namespace

std::string sgr_colours(Attr attr) {
    const int fg = attr & 15;
    const int bg = attr >> 4;
    const int f = (fg < 8 ? 30 : 90) + kAnsi[fg & 7];
    const int b = (bg < 8 ? 40 : 100) + kAnsi[bg & 7];
    return std::to_string(f) + ";" + std::to_string(b);
}

void TerminalPainter::set_attr(std::string& out, Attr attr) {
    if (cur_attr_ == attr) return;
    out += "\x1b[" + sgr_colours(attr) + "m";
    cur_attr_ = attr;
}

void TerminalPainter::move_to(std::string& out, int row, int col) {
    if (cur_row_ == row && cur_col_ == col) return;
    if (cur_row_ == row && col > cur_col_ && cur_col_ > 0) {
        const int gap = col - cur_col_;
        bool rewrite = gap <= kShortGap;
        for (int c = cur_col_; rewrite && c < col; ++c) {
            const Cell& cell = shown(row, c);
            rewrite = cell.attr == cur_attr_ && cell.ch >= 0x20 && cell.ch < 0x7F;
        }
        if (rewrite) {
            for (int c = cur_col_; c < col; ++c) out += static_cast<char>(shown(row, c).ch);
        } else {
            out += gap == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(gap) + "C";
        }
    } else {
        out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
    }
    cur_row_ = row;
    cur_col_ = col;
}

std::string TerminalPainter::paint(ScreenBuffer& screen, const CursorState& cursor,
                                   const std::string& title, int term_rows, int term_cols) {
    std::string out;
    const int rows = std::min(screen.rows(), term_rows);
    const int cols = std::min(screen.cols(), term_cols);
    const bool full = !known_ || rows != rows_ || cols != cols_ || term_cols != term_cols_;
    if (full) {
        // Most cells take one byte, the frames' lines three.
        out.reserve(static_cast<size_t>(std::max(rows, 0) * std::max(cols, 0)) * 2);
        out += "\x1b[0m\x1b[2J";
        rows_ = rows;
        cols_ = cols;
        term_cols_ = term_cols;
        shown_.assign(static_cast<size_t>(std::max(rows, 0) * std::max(cols, 0)), Cell{});
        cur_row_ = 0;
        cur_attr_ = -1;
        known_ = true;
    }
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (!full && !screen.dirty(r, c)) continue;
            const Cell cell = screen.get(r, c);
            Cell& on_screen = shown(r, c);
            if (!full && on_screen == cell) continue;
            move_to(out, r, c);
            set_attr(out, cell.attr);
            append_cp437_as_utf8(out, cell.ch);
            on_screen = cell;
            // After the last column the terminal holds the cursor in a
            // pending wrap: its place is no longer certain.
            cur_col_ = c + 1 > term_cols ? 0 : c + 1;
            if (cur_col_ == 0) cur_row_ = 0;
        }
    }
    screen.mark_presented();

    if (title_ != title) {
        // Code page 437 shows control bytes as glyphs, so the title cannot
        // end the OSC early or smuggle in a sequence.
        out += "\x1b]0;" + cp437_to_utf8(title) + "\x07";
        title_ = title;
    }
    const bool visible = cursor.visible && cursor.row >= 1 && cursor.row <= term_rows &&
                         cursor.col >= 1 && cursor.col <= term_cols;
    if (visible) move_to(out, cursor.row, cursor.col);
    if (cursor_visible_ != visible) {
        out += visible ? "\x1b[?25h" : "\x1b[?25l";
        cursor_visible_ = visible;
    }
    return out;
}

}  // namespace qira::console
