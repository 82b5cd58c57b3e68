// The frame check of the end-to-end tests: on a screen read back as text
// (UTF-8, one line a row, as tmux's capture-pane gives it) every window
// drawn with a frame has it whole. Two faults are found:
// - text crossing a frame line: a character that is neither a blank nor a
//   frame character where a window's side runs between its corners, the
//   side going on below it (a line written past the window's width, a field
//   drawn a column off);
// - a window without its frame: an upper-left corner whose upper line runs
//   out of the row without an upper-right corner, nor a window over it.
// A side that meets another frame, a blank or a window over it is not judged
// further. Titles on the upper and lower lines are text there.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace qira::testsupport {

namespace frame_check {

// The characters of one row, decoded from UTF-8.
inline std::vector<char32_t> decode(const std::string& line) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < line.size();) {
        const unsigned char b = static_cast<unsigned char>(line[i]);
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < line.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(line[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

inline bool in(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Box drawing, blocks and the scroll bar's arrows: what frames are made of.
inline bool frame_char(char32_t c) {
    return (c >= 0x2500 && c <= 0x259F) || in(c, U"▲▼↑↓■");
}
constexpr std::u32string_view kUpperLeft = U"┌╔╓╒";
constexpr std::u32string_view kUpperRight = U"┐╗╖╕";
constexpr std::u32string_view kLowerLeft = U"└╚╙╘";
constexpr std::u32string_view kLowerRight = U"┘╝╜╛";

}  // namespace frame_check

// What is wrong with the frames of `screen`, one text a fault; empty when
// every window is whole.
inline std::vector<std::string> frame_problems(const std::string& screen) {
    using namespace frame_check;
    std::vector<std::vector<char32_t>> rows;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) rows.push_back(decode(line));
    const auto at = [&](size_t r, size_t c) -> char32_t {
        return r < rows.size() && c < rows[r].size() ? rows[r][c] : U' ';
    };
    std::vector<std::string> problems;
    const auto said = [&](size_t r, size_t c, const std::string& what) {
        problems.push_back("row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + ": " + what);
    };
    const auto side_char = [](char32_t ch) {
        return ch == U'│' || ch == U'║' || in(ch, U"├┤┼╟╢╠╣╞╡╫╪╬▒░▓█▲▼↑↓");
    };
    // A side from row `top` down: true when it reaches its lower corner.
    // Text where the side runs, with the side going on right below it, is
    // text written over the frame; where the side does not go on, a window
    // lies over it (its title, its inside, a frame of blanks).
    const auto side = [&](size_t top, size_t c, std::u32string_view corner, size_t* bottom) {
        for (size_t r = top + 1; r < rows.size(); ++r) {
            const char32_t ch = at(r, c);
            if (in(ch, corner)) {
                *bottom = r;
                return true;
            }
            if (side_char(ch)) continue;
            const auto continues = [&](char32_t below) { return side_char(below) || in(below, corner); };
            const bool goes_on = continues(at(r + 1, c)) || continues(at(r + 2, c));
            if (ch != U' ' && !frame_char(ch) && goes_on) said(r, c, "text over the frame line");
            return false;
        }
        return false;
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (!in(rows[r][c], kUpperLeft)) continue;
            size_t right = 0;
            bool covered = false;
            for (size_t k = c + 1; k < rows[r].size() && right == 0 && !covered; ++k) {
                const char32_t ch = rows[r][k];
                if (in(ch, kUpperRight)) right = k;
                else if (ch == U'│' || ch == U'║' || in(ch, kUpperLeft) || in(ch, kLowerLeft) || in(ch, kLowerRight))
                    covered = true;
            }
            if (covered) continue;
            if (right == 0) {
                // A corner with a line and no window: what is left of a frame.
                if (at(r + 1, c) != U'│' && at(r + 1, c) != U'║') said(r, c, "a frame corner without its window");
                continue;
            }
            size_t left_bottom = 0, right_bottom = 0;
            side(r, c, kLowerLeft, &left_bottom);
            side(r, right, kLowerRight, &right_bottom);
        }
    }
    return problems;
}

}  // namespace qira::testsupport
