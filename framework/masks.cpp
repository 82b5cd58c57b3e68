/*
 * Draws entry-form masks on the screen held by ScreenState: a mask line is cut into position and
 * text, printed in plain characters, and turned into box lines and coloured blanks by a later pass
 * over the cells. RIMAS prints, so it has to come before POSCA or PUBIA, which read back what the
 * screen shows. The state carries settings between calls: RIMAS and POSCA each use up the mask
 * background and, like CODIXE, leave a current colour behind.
 */
#include "framework/masks.h"

#include <string>

#include "archives/numtext.h"

namespace qira::framework {

namespace {

using console::Cell;
using console::make_attr;

// The text is a view into the caller's line, so a MaskLine must not outlive it.
struct MaskLine {
    int row = 0;
    int column = 0;
    std::string_view text;
};

// "05 10   Nome" gives row 5, column 10 and the text "Nome". The bounds test yields an empty part
// for a short line, where substr alone would throw std::out_of_range.
MaskLine parse(std::string_view line) {
    auto part = [&](size_t from, size_t count) {
        return from < line.size() ? line.substr(from, count) : std::string_view();
    };
    return MaskLine{static_cast<int>(archives::whole(part(0, 2))),
                    static_cast<int>(archives::whole(part(3, 2))), part(8, std::string_view::npos)};
}

// The setting serves one call and then falls back to 7, so a caller sets it again before each
// RIMAS or POSCA that needs another colour. Black cannot be asked for, since 0 means unset.
int take_mask_background(ScreenState& state) {
    const int background = state.mask_background > 0 ? state.mask_background : 7;
    state.mask_background = 0;
    return background;
}

// Background that a colour letter of a mask names, or -1.
int letter_background(std::uint8_t ch) {
    switch (ch) {
        case 'b': return 15;
        case 'n': return 0;
        case 'v': return 10;
        case 'g': return 8;
        case 'r': return 12;
        case 'c': return 11;
        default: return -1;
    }
}

}  // namespace

void RIMAS(ScreenState& state, std::string_view line) {
    ScreenBuffer& screen = state.screen();
    const MaskLine mask = parse(line);
    const int background = take_mask_background(state);
    screen.write(mask.row, mask.column, mask.text, make_attr(1, background));
    const Attr lines = make_attr(8, background);
    for (size_t i = 0; i < mask.text.size(); ++i) {
        const int col = mask.column + static_cast<int>(i);
        const auto ch = static_cast<std::uint8_t>(mask.text[i]);
        // Every hyphen of the text turns into a line, one inside a label too.
        if (ch == 179) screen.set_attr(mask.row, col, lines);
        else if (ch == '-') screen.set(mask.row, col, Cell{196, lines});
    }
    state.colour = make_attr(9, background);
}

void POSCA(ScreenState& state, std::string_view line) {
    ScreenBuffer& screen = state.screen();
    const MaskLine mask = parse(line);
    const int background = take_mask_background(state);
    const Attr lines = make_attr(8, background);
    for (size_t i = 0; i < mask.text.size(); ++i) {
        const int col = mask.column + static_cast<int>(i);
        // The character comes from the screen, not from the mask, whose text only gives the span.
        // A "-" that RIMAS has already made 196 matches no case and stays as it is.
        const std::uint8_t ch = screen.get(mask.row, col).ch;
        switch (ch) {
            case '+': screen.set(mask.row, col, Cell{192, lines}); break;
            case '*': screen.set(mask.row, col, Cell{217, lines}); break;
            case '-': screen.set(mask.row, col, Cell{196, lines}); break;
            case '|': screen.set(mask.row, col, Cell{179, lines}); break;
            case 179: screen.set_attr(mask.row, col, make_attr(8, 7)); break;
            default:
                if (const int named = letter_background(ch); named >= 0)
                    screen.set(mask.row, col, Cell{' ', make_attr(0, named)});
                break;
        }
    }
    state.colour = make_attr(9, background);
}

void PUBIA(ScreenState& state) {
    ScreenBuffer& screen = state.screen();
    const Attr lines = make_attr(8, 7);
    for (int row = state.clean_first_row; row <= state.clean_last_row; ++row) {
        for (int col = state.clean_first_column; col <= state.clean_last_column; ++col) {
            switch (screen.get(row, col).ch) {
                case 250: screen.set(row, col, Cell{' ', make_attr(0, 15)}); break;
                case '~': screen.set(row, col, Cell{' ', make_attr(0, 8)}); break;
                case '+': screen.set(row, col, Cell{192, lines}); break;
                case '-': screen.set(row, col, Cell{196, lines}); break;
                case '|': screen.set(row, col, Cell{179, lines}); break;
                default: break;
            }
        }
    }
}

void CODIXE(ScreenState& state) {
    ScreenBuffer& screen = state.screen();
    int column = state.screen_rows == 60 ? 140 : 110;
    if (state.code_box_column > 0) column = state.code_box_column;
    const std::string dots(5, '\xFA');
    // The title is a separate literal because a hex escape takes in every hex digit after it, and
    // the C of "Codice" is one.
    const std::string rows[5] = {
        "\xDA\xC4" "Codice" "\xC4\xC4\xBF",
        "\xB3  " + dots + "  \xB3",
        "\xB3" + std::string(9, ' ') + "\xB3",
        "\xB3 [" + dots + "] \xB3",
        "\xC0" + std::string(9, '\xC4') + "\xD9",
    };
    for (int i = 0; i < 5; ++i) screen.write(i + 1, column, rows[i], make_attr(7, 8));
    screen.write(1, column + 2, "Codice", make_attr(14, 8));
    state.colour = make_attr(14, 8);
}

void bare_entry_screen(ScreenState& state, int code_box_column) {
    for (int row = 1; row <= 47; ++row) state.screen().write(row, 1, std::string(120, ' '), make_attr(7, 0));
    // Stored before CODIXE, which reads it; 0 or less selects the default column, 110, or 140 on a
    // 60-row screen.
    state.code_box_column = code_box_column;
    CODIXE(state);
}

}  // namespace qira::framework
