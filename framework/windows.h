// Pop-up text windows over saved screens, and the low-level painting
// routines that the pick list, the field editor and the forms share: fill a
// rectangle, recolour a run of cells, a vertical scroll bar, split a colour
// byte.
//
// Everything is drawn into the console's screen buffer, which clips at its
// edges, so a window or shadow that reaches outside the screen loses only
// the cells that do not exist.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console/console.h"

namespace qira::framework {

using console::Attr;
using console::ScreenBuffer;

// A window as the programs describe it, one byte per field.
struct WindowDescriptor {
    std::uint8_t top = 0;           // row of the upper frame line
    std::uint8_t left = 0;          // column of the left frame line
    std::uint8_t bottom = 0;        // row of the lower frame line
    std::uint8_t right = 0;         // column of the right frame line (pick list: 0 fits the items)
    std::uint8_t style = 0;         // frame style 0..19, kNoFrame for none at all
    std::uint8_t title_position = 0;  // 0 none, 1-3 top, 4-6 bottom, 7 left side, 8 right side
    std::uint8_t close_box = 0;     // non-zero draws "[■]" over the upper-left corner
    std::uint8_t shadow = 0;        // shadow kind 0..8
    Attr shadow_colour = 0;
    Attr text_colour = 0;           // interior fill, list text
    Attr frame_colour = 0;
    Attr title_colour = 0;
    bool operator==(const WindowDescriptor&) const = default;
};

constexpr std::uint8_t kNoFrame = 255;

// A descriptor with only the frame's rectangle set (style 0: a frame of
// blanks, no title, no shadow, colour 0): the start of every preset.
WindowDescriptor window_at(int top, int left, int bottom, int right);

// Named presets, so that a window of the house look is never built field by
// field again.
// The message window of the document programs: a single frame, title at
// the upper left, shadow in dark grey; text 176 (black on light cyan), frame
// 192, title 207. Its frame is drawn in lines, not left as a band of blanks,
// so that the window stands whole on a terminal that shows no colours.
WindowDescriptor message_window(int top, int left, int bottom, int right);
// The alert: single frame, title centred at the top, shadow; white text, a
// yellow frame and a black title on `background` (12, light red, unless the
// colour scheme says otherwise).
WindowDescriptor alert_window(int top, int left, int bottom, int right, int background = 12);
// A single-frame window all in one colour, title centred at the top, no
// shadow (the wait and warning windows of the recomputations).
WindowDescriptor plain_window(int top, int left, int bottom, int right, Attr colour);
// The window of a data-entry form: single frame in blue, title at the upper
// left in white on blue, black text on light grey, no shadow.
WindowDescriptor form_window(int top, int left, int bottom, int right);
// The pick list of the document programs: title centred at the top, no
// shadow, black on white with frame and title in black on light grey;
// `style` the frame (0 a band of blanks, 1 a single line).
WindowDescriptor list_window(int top, int left, int bottom, int right, int style = 1);
// The pick list of the production and tank programs' searches: single
// frame, title at the upper left, shadow in light grey, black on white.
WindowDescriptor pick_window(int top, int left, int bottom, int right);
// The box of a pop-up menu with its upper-left corner at (top, left), the
// menu working out the rest: single frame, title centred on the lower
// line, shadow in dark grey; black text on white, a dark grey frame and a
// blue title.
WindowDescriptor menu_window(int top, int left);

// The screen as it was when a window opened. Move-only: the copy of the
// screen is given back exactly once, by FINCHIU, which consumes the handle.
class SavedScreen {
public:
    SavedScreen() = default;
    explicit SavedScreen(console::CellBlock cells) : cells_(std::move(cells)), held_(true) {}
    SavedScreen(SavedScreen&& other) noexcept { *this = std::move(other); }
    SavedScreen& operator=(SavedScreen&& other) noexcept {
        cells_ = std::move(other.cells_);
        held_ = other.held_;
        other.cells_ = {};
        other.held_ = false;
        return *this;
    }
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;

    // False for a handle that holds no screen (never saved, or already closed).
    bool held() const { return held_; }
    const console::CellBlock& cells() const { return cells_; }

private:
    console::CellBlock cells_;
    bool held_ = false;
};

// Saves the whole screen, draws frame, title and close box, fills the
// interior in the text colour (even without a frame) and draws the shadow.
[[nodiscard]] SavedScreen FINAPRI(ScreenBuffer& screen, const WindowDescriptor& window,
                                  std::string_view title);
// Writes the saved screen back. An empty handle changes nothing. Windows
// close in reverse order of opening.
void FINCHIU(ScreenBuffer& screen, SavedScreen handle);
[[nodiscard]] SavedScreen SALVSCH(const ScreenBuffer& screen);

// Frame, close box and title of a window (nothing for style kNoFrame).
// The title is code page 437 text.
void CORNICE(ScreenBuffer& screen, const WindowDescriptor& window, std::string_view title);
// The 8 frame characters of a style: upper-left, lower-left, upper-right,
// lower-right corners, left side, right side, upper line, lower line.
// Styles outside 1..19 give eight blanks.
std::string STILCOR(int style);
// The shadow of the window; kind 0 (or any kind above 8) draws nothing.
void OMBRA(ScreenBuffer& screen, const WindowDescriptor& window);

// Blanks in `colour` over the rectangle, rows top..bottom, columns left..right.
void PULAREA(ScreenBuffer& screen, int top, int left, int bottom, int right, Attr colour);
// Sets the attribute of `count` cells from (row, column); characters stay.
void COLRIGA(ScreenBuffer& screen, int row, int column, int count, Attr attr);
// Vertical scroll bar on rows first..last of `column`: a track of 177 in the
// track colour and one thumb 219 placed by position / total.
void BARSCOR(ScreenBuffer& screen, int column, int first_row, int last_row, int position,
             int total, Attr track_colour, Attr thumb_colour);
// Row of the thumb that BARSCOR draws.
int scroll_thumb_row(int first_row, int last_row, int position, int total);

// Where a message box writes its text. Lines (split at '\n') start at
// (row, column) and stay inside the frame with as wide a margin on the right
// as on the left, broken at blanks onto the next rows (fit_lines).
struct MessageLayout {
    int row = 0;      // 0: two rows below the upper frame line
    int column = 0;   // 0: two columns right of the left frame line
    int spacing = 1;  // rows from one line to the next
    bool beep = true;
};

// The framed message: opens `window` over a saved screen with `title`, writes
// `text` in the window's text colour as `layout` says, beeps, waits for a key
// (wait_for_key) and gives the screen back. Every line of the text is shown:
// a window too short for them grows downwards, then upwards, up to the
// screen; beyond that the lines scroll with the arrows and page keys (a
// scroll bar on the right frame line), and any other key closes it.
void message_box(console::Console& console, const WindowDescriptor& window, std::string_view title,
                 std::string_view text, const MessageLayout& layout = {});

// `text` fitted to lines of at most `width` characters, broken at the last
// blank before the width; lines of the text (split at '\n') start new
// lines. A word longer than the width is broken inside, except a path
// (a word holding '/' or '\\'), which keeps its start and its end around
// "..." so that the file name at its end is never lost.
std::vector<std::string> fit_lines(std::string_view text, int width);

// A path shortened to `width` characters in its middle ("..."): the start
// and the end (the file name) stay. A path that fits comes back as it is.
std::string shorten_path(std::string_view path, int width);

// Waits for a key; mouse events are passed over, a closing console counts
// as a key.
void wait_for_key(console::Console& console);

struct ColourParts {
    int foreground = 0;
    int background = 0;
    bool operator==(const ColourParts&) const = default;
};
ColourParts COLDIV(Attr colour);

}  // namespace qira::framework
