// Positions of the windows' controls as cells. Controls are placed in
// dialog units or pixels; the terminal has cells, so both convert by one
// rule: dialog units 4 across and 8 down a cell, pixels 8 across and 16
// down a cell.
#pragma once

#include <algorithm>

namespace qira::dialog {

// A rectangle of cells, 0-based, relative to the window's client area
// (or the screen, where said).
struct Rect {
    int row = 0;
    int col = 0;
    int height = 0;
    int width = 0;
    bool contains(int r, int c) const {
        return r >= row && r < row + height && c >= col && c < col + width;
    }
    bool operator==(const Rect&) const = default;
};

// A size that is not zero keeps at least one cell, so a thin control does
// not vanish.
inline int cells_of(int units, int per_cell) {
    if (units <= 0) return 0;
    return std::max(1, units / per_cell);
}

// Where a text stands across its cells.
enum class Align { Left, Right, Centre };

inline Rect from_dialog_units(int x, int y, int w, int h) {
    return {y / 8, x / 4, cells_of(h, 8), cells_of(w, 4)};
}

inline Rect from_pixels(int x, int y, int w, int h) {
    return {y / 16, x / 8, cells_of(h, 16), cells_of(w, 8)};
}

}  // namespace qira::dialog
