/*
 * Draws framed, optionally titled boxes into the screen buffer from settings kept in the screen
 * state. A caller fills in those settings and starts the drawing, which works out the colours
 * first, then draws the frame, then the title over its top line, and last an outer frame if one is
 * asked for. Style, scheme, outline and title serve one box only: they are reset afterwards, so
 * they have to be set again before the next one.
 */
#include "framework/boxes.h"

#include <array>
#include <string>
#include <string_view>

#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::framework {

namespace {

using console::Cell;
using console::make_attr;

// Character codes of the PC set (code page 437), in the order line_chars fills them.
struct LineChars {
    std::uint8_t upper_left, upper_right, lower_left, lower_right, horizontal, vertical;
};

LineChars line_chars(int style) {
    // Style 1 is a double line, 2 a solid block, and any other number a single line.
    switch (style) {
        case 1: return {201, 187, 200, 188, 205, 186};
        case 2: return {219, 219, 219, 219, 219, 219};
        default: return {218, 191, 192, 217, 196, 179};
    }
}

// The four numbers of "top,left,bottom,right"; missing ones read 0.
std::array<int, 4> coordinates(std::string_view text) {
    std::array<int, 4> out{};
    for (int& value : out) {
        const size_t comma = text.find(',');
        // With no comma left, the whole rest is the number and the text becomes empty, so 5,10
        // gives 5, 10, 0, 0.
        value = static_cast<int>(archives::whole(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return out;
}

// A frame from (top, left) to (bottom, right): upper line, left side and
// lower-left corner in `first`, the rest in `second`.
void frame(ScreenBuffer& screen, const LineChars& ch, int top, int left, int bottom, int right,
           Attr first, Attr second) {
    screen.set(top, left, Cell{ch.upper_left, first});
    for (int c = left + 1; c <= right - 1; ++c) screen.set(top, c, Cell{ch.horizontal, first});
    for (int r = top + 1; r <= bottom - 1; ++r) screen.set(r, left, Cell{ch.vertical, first});
    screen.set(bottom, left, Cell{ch.lower_left, first});
    screen.set(top, right, Cell{ch.upper_right, second});
    for (int r = top + 1; r <= bottom - 1; ++r) screen.set(r, right, Cell{ch.vertical, second});
    for (int c = left + 1; c <= right - 1; ++c) screen.set(bottom, c, Cell{ch.horizontal, second});
    screen.set(bottom, right, Cell{ch.lower_right, second});
}

bool blank(std::string_view text) { return archives::trim_view(text).empty(); }

}  // namespace

void r10700(ScreenState& state) {
    ScreenBuffer& screen = state.screen();
    const int entry_first = state.box_foreground_1;
    const int entry_second = state.box_foreground_2;

    int background = 7;
    int first = entry_first;
    int second = entry_second;
    Attr title_colour = make_attr(7, 8);
    switch (state.box_scheme) {
        case 1: background = 8; first = 0; second = 15; break;
        case 2: background = state.box_scheme2_background; break;
        case 3: background = 7; first = second = 8; break;
        case 4: background = 11; title_colour = make_attr(0, 7); break;
        case 5: background = 11; first = second = 8; title_colour = make_attr(0, 7); break;
        default: break;
    }
    // Comes after the scheme, so a title style overrides the title colour the scheme chose.
    switch (state.box_title_style) {
        case 1: title_colour = make_attr(1, 10); break;
        case 2: title_colour = make_attr(1, 11); break;
        case 3: title_colour = make_attr(1, 12); break;
        case 4: title_colour = make_attr(1, 7); break;
        default: break;
    }
    // Swapped only after the scheme has picked its pair, so scheme 1 with this outline runs 15
    // then 0.
    if (state.box_outline == 1) std::swap(first, second);
    const Attr first_colour = make_attr(first, background);
    const Attr second_colour = make_attr(second, background);

    const LineChars ch = line_chars(state.box_frame_style);
    const auto [top, left, bottom, right] = coordinates(state.box_coordinates);
    frame(screen, ch, top, left, bottom, right, first_colour, second_colour);

    const std::string& title = state.box_title;
    if (!blank(title)) {
        if (state.box_plain_title == 1) {
            screen.write(top, left + 1, title, title_colour);
        } else if (state.box_frame_style == 2) {
            screen.write(top, left + 1, title, make_attr(14, 8));
        } else {
            // The title sits between two tees of the top line: with left 10 and the title Menu,
            // code 180 goes to column 11, the text to 12-15 and code 195 to 16.
            screen.set(top, left + 1, Cell{180, first_colour});
            screen.set(top, left + static_cast<int>(title.size()) + 2, Cell{195, first_colour});
            screen.write(top, left + 2, title, title_colour);
        }
    }
    // One row and two columns further out on each side, with the colours the other way round:
    // 4,10,8,40 gets an outer frame at 3,8,9,42.
    if (state.box_outline == 2)
        frame(screen, ch, top - 1, left - 2, bottom + 1, right + 2, second_colour, first_colour);

    // Reset for the next box.
    state.box_frame_style = 0;
    state.box_outline = 0;
    state.box_scheme = 0;
    state.box_title_style = 0;
    state.box_plain_title = 0;
    state.box_title.clear();
    state.box_foreground_1 = entry_first;
    state.box_foreground_2 = entry_second;
}

void draw_box(ScreenState& state, std::string_view corners, int frame_style, std::string_view title) {
    state.box_coordinates = corners;
    state.box_frame_style = frame_style;
    state.box_title = title;
    r10700(state);
}

}  // namespace qira::framework
