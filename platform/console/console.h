// The console that every console program draws on: a screen buffer of cells
// (code page 437 character + attribute byte), the cursor, the title, the
// window size, and the input events. Two back ends feed and show it: the
// terminal (terminal_backend.h) and a scripted one for tests
// (scripted_backend.h).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qira::console {

// Attribute byte: background * 16 + foreground, each 0..15.
using Attr = std::uint8_t;
constexpr Attr make_attr(int foreground, int background) {
    return static_cast<Attr>((background & 15) * 16 + (foreground & 15));
}

struct Cell {
    std::uint8_t ch = ' ';   // code page 437
    Attr attr = 7;           // light grey on black
    bool operator==(const Cell&) const = default;
};

// A rectangle of cells as read from or written to the screen (a saved
// screen is the whole buffer as one of these).
struct CellBlock {
    int rows = 0;
    int cols = 0;
    std::vector<Cell> cells;  // row-major, rows * cols
    Cell& at(int r, int c) { return cells[static_cast<size_t>(r * cols + c)]; }
    const Cell& at(int r, int c) const { return cells[static_cast<size_t>(r * cols + c)]; }
};

// The screen buffer. Positions are 1-based: row 1 is the top line, column 1
// the leftmost. Writes outside the buffer are clipped, never out of bounds.
class ScreenBuffer {
public:
    ScreenBuffer(int rows = 25, int cols = 80);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool inside(int row, int col) const {
        return row >= 1 && row <= rows_ && col >= 1 && col <= cols_;
    }

    // Resizes keeping what fits of the old contents.
    void resize(int rows, int cols);

    // get, set and dirty are here in the header: the back ends call them
    // for every cell of every frame.
    Cell get(int row, int col) const {  // a blank cell outside the buffer
        return inside(row, col) ? cells_[index(row, col)] : Cell{};
    }
    void set(int row, int col, Cell cell) {
        if (!inside(row, col)) return;
        put(index(row, col), cell);
    }
    void set_char(int row, int col, std::uint8_t ch);
    void set_attr(int row, int col, Attr attr);

    // Writes text (code page 437 bytes) from (row, col) onwards in one
    // attribute, clipped at the right edge.
    void write(int row, int col, std::string_view text, Attr attr);
    void fill(int top, int left, int bottom, int right, Cell cell);

    // Rectangles, 1-based inclusive corners; the parts outside are clipped
    // on reading (blank cells) and skipped on writing.
    CellBlock read_rect(int top, int left, int bottom, int right) const;
    void write_rect(int top, int left, const CellBlock& block);
    CellBlock save() const { return read_rect(1, 1, rows_, cols_); }
    void restore(const CellBlock& block) { write_rect(1, 1, block); }

    // One screen row as code page 437 bytes, and as UTF-8 for tests and logs.
    std::string row_bytes(int row) const;
    std::string row_text(int row) const;

    // Change tracking for the back ends: a cell written with a different
    // value becomes dirty until the back end marks the buffer presented.
    bool dirty(int row, int col) const { return inside(row, col) && dirty_[index(row, col)]; }
    bool any_dirty() const { return dirty_count_ > 0; }
    void mark_all_dirty();
    void mark_presented();
    // The cells of `from` that are dirty there, set at the same places here
    // (what lies outside either buffer is left alone): a mirror brought up
    // to date in one pass.
    void take_changes(const ScreenBuffer& from);

private:
    // Cell i takes `cell`, marked dirty when that changes it.
    void put(size_t i, Cell cell) {
        if (cells_[i] == cell) return;
        cells_[i] = cell;
        if (!dirty_[i]) {
            dirty_[i] = 1;
            ++dirty_count_;
        }
    }
    size_t index(int row, int col) const {
        return static_cast<size_t>((row - 1) * cols_ + (col - 1));
    }
    int rows_;
    int cols_;
    std::vector<Cell> cells_;
    std::vector<std::uint8_t> dirty_;
    size_t dirty_count_ = 0;
};

// Code page 437 <-> Unicode, for the terminal and for tests.
// 256 code points: 1-31 and 127 are the glyphs the console shows for them,
// NUL shows as a blank.
std::u32string_view cp437_table();
std::string cp437_to_utf8(std::string_view bytes);
// Code page 437 text that leaves the screen (a file, a mail, a list for the
// editor) as UTF-8: unlike cp437_to_utf8, control codes (line ends, tab,
// form feed, escape) stay control codes and NUL stays NUL. With
// `plain_boxes` the frame and shading characters of a printed list become
// plain ones ("-", "=", "|", "+", "#") and the middle dot a point, for a
// reader that shows the text as it is.
std::string cp437_text_to_utf8(std::string_view bytes, bool plain_boxes = false);
// The UTF-8 of one code page 437 byte appended to `out` (the terminal's
// painter writes every cell this way).
void append_cp437_as_utf8(std::string& out, unsigned char byte);
// UTF-8 text to code page 437 bytes; characters outside the code page and
// malformed sequences become '?'.
std::string utf8_to_cp437(std::string_view utf8);
// Unicode code point to code page 437; characters outside the code page
// become '?'.
std::uint8_t unicode_to_cp437(char32_t cp);

enum class Key : std::uint8_t {
    None, Char, Enter, Esc, Backspace, Tab, BackTab,
    Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

enum Mod : std::uint8_t { ModNone = 0, ModShift = 1, ModAlt = 2, ModCtrl = 4 };

// One input event.
// - Key: a key with the Mod bits held. Key::Char carries the character in
//   code page 437; Ctrl+letter is Key::Char with the lower-case letter and
//   ModCtrl (a terminal sends Ctrl+I, Ctrl+M and Ctrl+H as Tab, Enter and
//   Backspace, which they then are); Alt+key is that key's event with
//   ModAlt.
// - MouseRelease: a button let go at (row, col).
// - Wheel: one wheel step at (row, col).
// - Resize: the window changed size; row and col hold its new rows and
//   columns.
// - Close: the window or terminal is going away, or the program was asked
//   to end; a back end that gives Close gives it to every later call too.
struct Event {
    enum class Type : std::uint8_t { Key, MouseRelease, Wheel, Resize, Close };
    Type type = Type::Key;
    Key key = Key::None;
    std::uint8_t ch = 0;     // Key::Char: the character in code page 437
    std::uint8_t mods = 0;   // Mod bits
    int row = 0;             // mouse: 1-based cell
    int col = 0;
    int button = 1;          // mouse release: 1 left, 2 middle, 3 right
    int wheel = 0;           // +1 away from the user (up), -1 towards (down)

    static Event key_event(Key k, std::uint8_t mods = 0) {
        Event e; e.key = k; e.mods = mods; return e;
    }
    static Event char_event(std::uint8_t c, std::uint8_t mods = 0) {
        Event e; e.key = Key::Char; e.ch = c; e.mods = mods; return e;
    }
    static Event click(int row, int col, int button = 1) {
        Event e; e.type = Type::MouseRelease; e.row = row; e.col = col; e.button = button; return e;
    }
    static Event wheel_event(int delta, int row = 0, int col = 0) {
        Event e; e.type = Type::Wheel; e.wheel = delta; e.row = row; e.col = col; return e;
    }
    bool is_key(Key k) const { return type == Type::Key && key == k; }
    bool is_char(std::uint8_t c) const { return type == Type::Key && key == Key::Char && ch == c; }
    bool operator==(const Event&) const = default;
};

struct CursorState {
    int row = 1;
    int col = 1;
    bool visible = true;
};

// What shows the screen and delivers input.
class Backend {
public:
    virtual ~Backend() = default;
    // Rows and columns the back end can show now.
    virtual int rows() const = 0;
    virtual int cols() const = 0;
    // Asks for a window size; returns false when it cannot be had (the
    // console then draws in what there is).
    virtual bool request_size(int rows, int cols) = 0;
    // Shows the buffer's dirty cells, the cursor and the title.
    virtual void present(ScreenBuffer& screen, const CursorState& cursor, const std::string& title) = 0;
    // Next input event; waits at most timeout_ms (negative: for ever).
    // Nothing within the time gives no value.
    virtual std::optional<Event> next_event(int timeout_ms) = 0;
    virtual void beep() = 0;
    // Leaves and re-enters the back end's mode around a program started in
    // the same terminal.
    virtual void suspend() {}
    virtual void resume() {}
};

// The console of a program: the buffer plus a back end.
class Console {
public:
    explicit Console(std::unique_ptr<Backend> backend);

    ScreenBuffer& screen() { return screen_; }
    const ScreenBuffer& screen() const { return screen_; }
    Backend& backend() { return *backend_; }

    // Asks for a size. When refused the buffer takes what the back end has
    // (at most the size asked, in each direction) and the bottom row shows
    // a note saying so, laid over the buffer only on output; returns
    // whether the size was granted. A later resize event fits the buffer
    // again and drops the note once the window is large enough.
    bool set_size(int rows, int cols);
    int rows() const { return screen_.rows(); }
    int cols() const { return screen_.cols(); }

    void set_title(std::string title) { title_ = std::move(title); }
    const std::string& title() const { return title_; }

    void set_cursor(int row, int col) { cursor_.row = row; cursor_.col = col; }
    void show_cursor(bool visible) { cursor_.visible = visible; }
    const CursorState& cursor() const { return cursor_; }

    // Writes what changed to the back end.
    void flush();
    // Flushes, then waits for the next event; a resize event resizes the
    // buffer (keeping what fits; all of it is shown again) before it is
    // returned.
    Event read_event();
    std::optional<Event> poll_event(int timeout_ms);
    // Events the program sends itself (its macros): read, in order, before
    // anything more of the back end's.
    void queue_event(const Event& event) { queued_.push_back(event); }
    void beep() { backend_->beep(); }

private:
    void fit_to_backend();

    std::unique_ptr<Backend> backend_;
    std::deque<Event> queued_;
    ScreenBuffer screen_;
    CursorState cursor_;
    std::string title_;
    int wanted_rows_ = 0;  // 0: no size asked, the buffer follows the back end
    int wanted_cols_ = 0;
    std::string size_note_;
};

}  // namespace qira::console
