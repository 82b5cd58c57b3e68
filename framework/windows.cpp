/*
 * Windows are painted straight into a ScreenBuffer, with no list of the open ones. FINAPRI copies
 * the whole screen, then has CORNICE draw the frame and title, PULAREA fill the interior and OMBRA
 * add the shadow. The copy it returns is the only way back: FINCHIU writes it over everything, so
 * callers must keep the handle and close in reverse order. WINAP and WINCH do the same for one
 * small window whose handle lives in ScreenState.
 */
#include "framework/windows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/screen_state.h"

namespace qira::framework {

namespace {

using console::Cell;

// Plain char may be signed; the cast keeps code page 437 characters above 127 as they are, so
// '\xFE' becomes 254.
std::uint8_t byte(char c) { return static_cast<std::uint8_t>(c); }

// Frame characters per style, in STILCOR order.
constexpr std::array<std::array<std::uint8_t, 8>, 20> kStyles = {{
    {32, 32, 32, 32, 32, 32, 32, 32},
    {218, 192, 191, 217, 179, 179, 196, 196},
    {201, 200, 187, 188, 186, 186, 205, 205},
    {214, 211, 183, 189, 186, 186, 196, 196},
    {213, 212, 184, 190, 179, 179, 205, 205},
    {214, 211, 191, 217, 186, 179, 196, 196},
    {218, 192, 183, 189, 179, 186, 196, 196},
    {213, 192, 184, 217, 179, 179, 205, 196},
    {218, 212, 191, 190, 179, 179, 196, 205},
    {213, 212, 187, 188, 179, 186, 205, 205},
    {201, 200, 184, 190, 186, 179, 205, 205},
    {214, 200, 183, 188, 186, 186, 196, 205},
    {201, 211, 187, 189, 186, 186, 205, 196},
    {219, 219, 219, 219, 219, 219, 219, 219},
    {220, 223, 220, 223, 221, 222, 220, 223},
    {220, 223, 220, 223, 219, 219, 220, 223},
    {32, 32, 32, 32, 32, 32, 196, 196},
    {179, 179, 179, 179, 179, 179, 32, 32},
    {32, 32, 32, 32, 32, 32, 205, 205},
    {186, 186, 186, 186, 186, 186, 32, 32},
}};

// The title as shown: for the side positions cut to the frame's inner
// height; otherwise a blank, the title cut to what fits, a blank.
std::string prepared_title(const WindowDescriptor& w, std::string_view title) {
    const int pos = w.title_position;
    if (pos == 7 || pos == 8) {
        // Without the floor of 0, a negative room would turn into a huge size_t and the title
        // would not be cut at all.
        const int room = std::max(0, w.bottom - w.top - 1);
        return std::string(title.substr(0, static_cast<size_t>(room)));
    }
    // For columns 5 to 22 this is 12 characters, or 14 with the two blanks, out of 16 inner
    // columns. The close box takes 4 more, leaving 8, but only for titles on the top row.
    const int room = w.right - w.left - 5;
    const int reserved = (w.close_box != 0 && pos >= 1 && pos <= 3) ? 4 : 0;
    const int keep = std::max(0, room - reserved);
    std::string shown = " ";
    shown += title.substr(0, static_cast<size_t>(keep));
    shown += ' ';
    return shown;
}

// An empty title leaves the frame line whole.
void draw_title(ScreenBuffer& screen, const WindowDescriptor& w, std::string_view title) {
    const int pos = w.title_position;
    if (pos < 1 || pos > 8 || title.empty()) return;
    const std::string shown = prepared_title(w, title);
    const int length = static_cast<int>(shown.size());
    // Integer division drops the half cell, so an odd remainder puts the title nearer the left:
    // width 18 and length 5 give 13 / 2 + 5 = 11.
    const int centred = (w.right - w.left + 1 - length) / 2 + w.left;
    int row = w.top;
    int col = w.left + 1;
    switch (pos) {
        case 1: col = w.left + 1; break;
        case 2: col = centred; break;
        case 3: col = w.right - length; break;
        case 4: row = w.bottom; col = w.left + 1; break;
        case 5: row = w.bottom; col = centred; break;
        case 6: row = w.bottom; col = w.right - length; break;
        default: {
            // Counted from the first inner row and rounded down as well: rows 3 to 8 with three
            // letters give 1 / 2 + 4 = 4, so the spare row is at the bottom.
            const int first = (w.bottom - length - w.top - 1) / 2 + w.top + 1;
            const int column = pos == 7 ? w.left : w.right;
            for (int i = 0; i < length; ++i)
                screen.set(first + i, column, Cell{byte(shown[static_cast<size_t>(i)]), w.title_colour});
            // The side title is already drawn downwards, so the horizontal write below must be
            // skipped.
            return;
        }
    }
    // The box covers left to left + 2. A title that would start on its second or third cell moves
    // to left + 3, where it overwrites only the line character that follows the box.
    if (w.close_box != 0 && pos <= 3 && col <= w.left + 2) col = w.left + 3;
    screen.write(row, col, shown, w.title_colour);
}

}  // namespace

// The whole screen is saved, not just the window's rectangle, because a shadow falls outside that
// rectangle.
SavedScreen SALVSCH(const ScreenBuffer& screen) { return SavedScreen(screen.save()); }

// Taking the handle by value makes the caller move it in, and the saved copy is freed on return.
// Anything painted since the save is lost, even outside the window.
void FINCHIU(ScreenBuffer& screen, SavedScreen handle) {
    if (handle.held()) screen.restore(handle.cells());
}

SavedScreen FINAPRI(ScreenBuffer& screen, const WindowDescriptor& w, std::string_view title) {
    // The copy must be taken before the first cell is painted, or closing would bring parts of the
    // window back. The steps after it do not undo each other: the fill stays one cell inside the
    // frame and the shadow stays outside it.
    SavedScreen saved = SALVSCH(screen);
    CORNICE(screen, w, title);
    PULAREA(screen, w.top + 1, w.left + 1, w.bottom - 1, w.right - 1, w.text_colour);
    OMBRA(screen, w);
    return saved;
}

std::string STILCOR(int style) {
    // The range check protects the table index: negative styles and those above 19 use entry 0,
    // the blanks.
    const auto& chars = kStyles[(style >= 1 && style <= 19) ? static_cast<size_t>(style) : 0];
    return std::string(chars.begin(), chars.end());
}

void CORNICE(ScreenBuffer& screen, const WindowDescriptor& w, std::string_view title) {
    // This leaves out the close box and the title along with the frame; FINAPRI still fills the
    // interior and draws the shadow.
    if (w.style == kNoFrame) return;
    const std::string s = STILCOR(w.style);
    const Attr a = w.frame_colour;
    auto put = [&](int row, int col, int which) { screen.set(row, col, Cell{byte(s[static_cast<size_t>(which)]), a}); };
    const int top = w.top, left = w.left, bottom = w.bottom, right = w.right;
    put(top, left, 0);
    for (int c = left + 1; c <= right - 1; ++c) put(top, c, 6);
    put(top, right, 2);
    for (int r = top + 1; r <= bottom - 1; ++r) put(r, right, 5);
    put(bottom, right, 3);
    for (int c = right - 1; c >= left + 1; --c) put(bottom, c, 7);
    put(bottom, left, 1);
    for (int r = bottom - 1; r >= top + 1; --r) put(r, left, 4);
    // Drawn after the frame because it replaces the upper-left corner, and before the title
    // because a title at left + 3 has to win over the last of these four characters.
    if (w.close_box != 0) screen.write(top, left, "[\xFE]\xC4", a);
    draw_title(screen, w, title);
}

void OMBRA(ScreenBuffer& screen, const WindowDescriptor& w) {
    const int kind = w.shadow;
    if (kind < 1 || kind > 8) return;
    const int top = w.top, left = w.left, bottom = w.bottom, right = w.right;
    const Attr a = w.shadow_colour;
    // Kinds 1 to 4 only recolour, so the text underneath stays readable in the shadow; kinds 5 to
    // 8 replace the characters with blocks. For rows 3 to 8 and columns 5 to 22, kind 2 recolours
    // column 23 on rows 4 to 9 and row 9 on columns 6 to 22.
    if (kind <= 4) {
        // Vertical strip column, its rows, the horizontal strip's row and columns.
        int col = 0, r0 = 0, r1 = 0, row = 0, c0 = 0, c1 = 0;
        switch (kind) {
            case 1: col = left - 1; r0 = top + 1; r1 = bottom + 1; row = bottom + 1; c0 = left; c1 = right - 1; break;
            case 2: col = right + 1; r0 = top + 1; r1 = bottom + 1; row = bottom + 1; c0 = left + 1; c1 = right; break;
            case 3: col = left - 1; r0 = top - 1; r1 = bottom - 1; row = top - 1; c0 = left - 1; c1 = right - 2; break;
            default: col = right + 1; r0 = top - 1; r1 = bottom - 1; row = top - 1; c0 = left + 2; c1 = right + 1; break;
        }
        for (int r = r0; r <= r1; ++r) screen.set_attr(r, col, a);
        for (int c = c0; c <= c1; ++c) screen.set_attr(row, c, a);
        return;
    }
    const bool below = kind == 5 || kind == 6;
    // Kinds 5 and 7 fall to the left, 6 and 8 to the right; 5 and 6 lie below the window, 7 and 8
    // above it.
    const int col = (kind == 5 || kind == 7) ? left - 1 : right + 1;
    const int width = right - left + 1;
    if (below) {
        screen.set(top, col, Cell{220, a});
        // This strip runs on into the corner cell, which the horizontal strip drawn next
        // overwrites with a half block. Swapping the two would leave a full block at the corner.
        // The upper kinds below work the same way.
        for (int r = top + 1; r <= bottom + 1; ++r) screen.set(r, col, Cell{219, a});
        const int from = kind == 5 ? left - 1 : left + 1;
        for (int i = 0; i < width; ++i) screen.set(bottom + 1, from + i, Cell{223, a});
    } else {
        screen.set(bottom, col, Cell{223, a});
        for (int r = top - 1; r <= bottom - 1; ++r) screen.set(r, col, Cell{219, a});
        const int from = kind == 7 ? left - 1 : left + 1;
        for (int i = 0; i < width; ++i) screen.set(top - 1, from + i, Cell{220, a});
    }
}

// Both ends are included; a rectangle whose bottom is above its top, or right before its left,
// paints nothing, which is what a window without inner rows or columns needs.
void PULAREA(ScreenBuffer& screen, int top, int left, int bottom, int right, Attr colour) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) screen.set(r, c, Cell{' ', colour});
}

void COLRIGA(ScreenBuffer& screen, int row, int column, int count, Attr attr) {
    for (int i = 0; i < count; ++i) screen.set_attr(row, column + i, attr);
}

int scroll_thumb_row(int first_row, int last_row, int position, int total) {
    // An empty range has to leave here, since std::clamp is undefined when its lower bound is
    // above its upper one.
    if (last_row < first_row) return first_row;
    // Single precision, as the lists have always placed it; no items puts
    // the thumb at the top.
    const float share = total > 0 ? static_cast<float>(position) / static_cast<float>(total) : 0.0f;
    const float span = static_cast<float>(last_row - first_row + 1);
    // The 0.05 keeps exact multiples in the earlier row: on rows 4 to 13, 5 of 10 gives
    // floor(4.95) + 4 = 8, not 9, and 10 of 10 gives 13, not 14. Position 0 falls to row 3, and
    // the clamp lifts it back to 4.
    const int row = static_cast<int>(std::floor(span * share - 0.05f)) + first_row;
    return std::clamp(row, first_row, last_row);
}

void BARSCOR(ScreenBuffer& screen, int column, int first_row, int last_row, int position,
             int total, Attr track_colour, Attr thumb_colour) {
    for (int r = first_row; r <= last_row; ++r) screen.set(r, column, Cell{177, track_colour});
    // scroll_thumb_row returns first_row for an empty range, so without this check a thumb would
    // appear with no track.
    if (last_row < first_row) return;
    screen.set(scroll_thumb_row(first_row, last_row, position, total), column, Cell{219, thumb_colour});
}

// The low four bits are the foreground and the rest the background: 176 splits into 0 and 11.
ColourParts COLDIV(Attr colour) { return ColourParts{colour & 15, colour >> 4}; }

void WINAP(ScreenState& state) {
    WindowDescriptor& w = state.window;
    w.top = 1;
    w.left = 1;
    w.bottom = 5;
    w.right = 5;
    w.style = 0;
    w.title_position = 2;
    w.shadow = 0;
    w.text_colour = w.frame_colour = w.title_colour = 176;
    // With no title text, draw_title returns at once, so the title position set above has no
    // visible effect.
    state.window_title.clear();
    // Storing the new handle discards the one held before without restoring it, so WINCH has to
    // run before WINAP is called again.
    state.window_handle = FINAPRI(state.screen(), w, state.window_title);
}

// The move empties the handle in the state, so a second WINCH changes nothing.
void WINCH(ScreenState& state) { FINCHIU(state.screen(), std::move(state.window_handle)); }

}  // namespace qira::framework
