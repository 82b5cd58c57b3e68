/*
 * Draws boxes and mask lines on an in-memory console screen and compares the resulting characters
 * and colours cell by cell. Each test fills in request fields of a ScreenState, calls one drawing
 * or repainting routine, and reads the outcome back from the console's screen buffer. Some request
 * fields last for one call only, so tests that draw twice also check what has gone back to its
 * default. Rows and columns count from 1, and make_attr takes the foreground first and the
 * background second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/boxes.h"
#include "framework/masks.h"
#include "golden_screen.h"
#include "platform/console/scripted_backend.h"

namespace qira::framework {
namespace {

using console::Cell;
using console::make_attr;

// The state is built on the console, so it is declared after it: members are destroyed in reverse
// order and the state goes first.
struct StateFixture {
    std::unique_ptr<console::Console> console;
    std::unique_ptr<ScreenState> state;

    // The fill character makes untouched cells recognisable: with the default 'x', a blank inside
    // a box would mean that the routine had cleared the interior.
    StateFixture(int rows, int cols, std::uint8_t fill = 'x') {
        console = std::make_unique<console::Console>(
            std::make_unique<console::ScriptedBackend>(std::vector<console::Event>{}, rows, cols));
        console->screen().resize(rows, cols);
        for (int r = 1; r <= rows; ++r)
            console->screen().write(r, 1, std::string(static_cast<size_t>(cols), static_cast<char>(fill)), 0x07);
        state = std::make_unique<ScreenState>(*console);
        state->box_foreground_1 = 0;
        state->box_foreground_2 = 15;
    }
    console::ScreenBuffer& screen() { return console->screen(); }
    // Takes a column from 1 and cuts the run short at the end of the row. A column more than one
    // past the row's end makes substr throw.
    std::string bytes(int row, int col, int count) {
        return screen().row_bytes(row).substr(static_cast<size_t>(col - 1), static_cast<size_t>(count));
    }
};

TEST(Boxes, DoubleBoxFromItsCoordinatesLeavesTheInteriorAlone) {
    StateFixture f(12, 50);
    f.state->box_coordinates = "5,10,9,40";
    f.state->box_frame_style = 1;
    r10700(*f.state);
    // Columns 10 to 40 are 31 cells: two corners and 29 line characters.
    EXPECT_EQ(f.bytes(5, 10, 31), "\xC9" + std::string(29, '\xCD') + "\xBB");
    EXPECT_EQ(f.bytes(9, 10, 31), "\xC8" + std::string(29, '\xCD') + "\xBC");
    // Reading from column 9 to 41 takes in one cell on either side of the box, so a side line
    // drawn a column off, or twice, also fails here.
    for (int r = 6; r <= 8; ++r)
        EXPECT_EQ(f.bytes(r, 9, 33), "x\xBA" + std::string(29, 'x') + "\xBAx");
    EXPECT_EQ(f.screen().get(6, 11), (Cell{'x', 0x07}));
    // Raised look: upper and left lines in the first colour, lower and right in the second.
    EXPECT_EQ(f.screen().get(5, 20).attr, make_attr(0, 7));
    EXPECT_EQ(f.screen().get(7, 10).attr, make_attr(0, 7));
    // The two shared corners decide the split: the lower left one goes with the left side, the
    // upper right one with the right side.
    EXPECT_EQ(f.screen().get(9, 10).attr, make_attr(0, 7));
    EXPECT_EQ(f.screen().get(5, 40).attr, make_attr(15, 7));
    EXPECT_EQ(f.screen().get(7, 40).attr, make_attr(15, 7));
    EXPECT_EQ(f.screen().get(9, 20).attr, make_attr(15, 7));
}

TEST(Boxes, TitledOutlinedBoxMatchesItsGoldenScreenAndTheNextBoxStartsPlain) {
    StateFixture f(14, 46, ' ');
    f.state->box_coordinates = "3,6,8,38";
    f.state->box_scheme = 1;
    f.state->box_title = "Dati";
    f.state->box_title_style = 2;
    f.state->box_outline = 2;
    r10700(*f.state);
    testing::expect_golden(f.screen(), "box_titled_outlined");
    // The literal is split because a hex escape takes every hex digit after it: joined, "\xB4"
    // would swallow the "Da" of "Dati". The same holds wherever a letter from a to f follows an
    // escape.
    EXPECT_EQ(f.bytes(3, 6, 9), "\xDA\xB4" "Dati" "\xC3\xC4\xC4");
    EXPECT_EQ(f.screen().get(3, 8).attr, make_attr(1, 11));
    // The outer frame stands one row and two columns away from the box: 3,6,8,38 gives rows 2 to 9
    // and columns 4 to 40.
    EXPECT_EQ(f.screen().get(2, 4), (Cell{218, make_attr(15, 8)}));  // outer frame, upper part in F2
    EXPECT_EQ(f.screen().get(9, 10), (Cell{196, make_attr(0, 8)}));  // lower part in F1
    EXPECT_EQ(f.screen().get(5, 40), (Cell{179, make_attr(0, 8)}));

    EXPECT_EQ(f.state->box_foreground_1, 0);
    EXPECT_EQ(f.state->box_foreground_2, 15);
    // Only the coordinates are set again, so a title, scheme or outline kept from the first call
    // would show in this second box.
    f.state->box_coordinates = "10,2,13,20";
    r10700(*f.state);
    EXPECT_EQ(f.bytes(10, 2, 19), "\xDA" + std::string(17, '\xC4') + "\xBF");
    EXPECT_EQ(f.screen().get(10, 2).attr, make_attr(0, 7));
    EXPECT_EQ(f.screen().get(13, 20).attr, make_attr(15, 7));
    // An outline of this box would run along row 14 as far as column 22, which is why 22 cells are
    // read.
    EXPECT_EQ(f.bytes(14, 1, 22), std::string(22, ' '));  // no outer frame this time
}

TEST(Boxes, SwappedLinesPlainTitleAndBlockStyle) {
    StateFixture f(12, 50);
    f.state->box_coordinates = "2,2,6,20";
    f.state->box_outline = 1;
    f.state->box_title = "Nota";
    f.state->box_plain_title = 1;
    f.state->box_scheme = 5;
    r10700(*f.state);
    EXPECT_EQ(f.bytes(2, 2, 7), "\xDA" "Nota" "\xC4\xC4");
    EXPECT_EQ(f.screen().get(2, 3).attr, make_attr(0, 7));
    // Past the title the line is 8 on 11, while the plain title itself stays 0 on 7 and has no
    // joining characters around it.
    EXPECT_EQ(f.screen().get(2, 10).attr, make_attr(8, 11));

    f.state->box_coordinates = "8,2,11,20";
    f.state->box_frame_style = 2;
    f.state->box_title = "Blocchi";
    r10700(*f.state);
    EXPECT_EQ(f.bytes(8, 2, 9), "\xDB" "Blocchi" "\xDB");
    EXPECT_EQ(f.screen().get(8, 3).attr, make_attr(14, 8));
    EXPECT_EQ(f.bytes(11, 2, 19), std::string(19, '\xDB'));
}

TEST(Masks, MaskLineShowsBoxLinesInDarkGrey) {
    StateFixture f(10, 40);
    f.state->mask_background = 3;
    // The text starts with its position: row in the first two characters, column in the fourth and
    // fifth, and what is shown from the ninth on. The hyphen falls on column 13 and comes out as a
    // line character.
    RIMAS(*f.state, "03 05   Cod.\xB3" "art-x");
    EXPECT_EQ(f.bytes(3, 5, 10), "Cod.\xB3" "art\xC4x");
    EXPECT_EQ(f.screen().get(3, 5).attr, make_attr(1, 3));
    EXPECT_EQ(f.screen().get(3, 9).attr, make_attr(8, 3));
    EXPECT_EQ(f.screen().get(3, 13).attr, make_attr(8, 3));
    EXPECT_EQ(f.screen().get(3, 14).attr, make_attr(1, 3));
    EXPECT_EQ(f.state->colour, make_attr(9, 3));
    EXPECT_EQ(f.state->mask_background, 0);
    RIMAS(*f.state, " 4  5   a");  // the next line falls back to background 7
    EXPECT_EQ(f.screen().get(4, 5), (Cell{'a', make_attr(1, 7)}));
}

TEST(Masks, PaintConvertsDrawingCharactersAndColourLetters) {
    StateFixture f(10, 40);
    // Twelve characters go into columns 3 to 14, and the twelve dots passed to POSCA span the same
    // cells. Column 15 keeps the fixture's 'x'.
    f.screen().write(2, 3, "+-*|\xB3" "bnvgrcQ", 0x07);
    f.state->mask_background = 3;
    POSCA(*f.state, "02 03   ............");
    EXPECT_EQ(f.bytes(2, 3, 13), "\xC0\xC4\xD9\xB3\xB3" "      Qx");
    const Attr lines = make_attr(8, 3);
    // A line character that is already drawn gets background 7, while the four converted ones get
    // the mask background 3. Each colour letter turns into a blank with its own background, and
    // the unknown 'Q' keeps its character and colour.
    const Attr expected[] = {lines, lines, lines, lines, make_attr(8, 7),
                             make_attr(0, 15), make_attr(0, 0), make_attr(0, 10), make_attr(0, 8),
                             make_attr(0, 12), make_attr(0, 11), 0x07, 0x07};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(f.screen().get(2, 3 + i).attr, expected[i]) << i;
    EXPECT_EQ(f.state->colour, make_attr(9, 3));
    EXPECT_EQ(f.state->mask_background, 0);
}

TEST(Masks, CleanUpOfARectangle) {
    StateFixture f(6, 20);
    f.screen().write(3, 4, "\xFA~+-|A", 0x07);
    f.screen().write(5, 4, "\xFA", 0x07);
    f.state->clean_first_row = 2;
    f.state->clean_last_row = 4;
    f.state->clean_first_column = 4;
    f.state->clean_last_column = 8;
    PUBIA(*f.state);
    // The rectangle ends at column 8, where '|' stands, so the 'A' in column 9 lies outside it and
    // stays as written.
    const Cell expected[] = {{' ', make_attr(0, 15)}, {' ', make_attr(0, 8)}, {192, make_attr(8, 7)},
                             {196, make_attr(8, 7)}, {179, make_attr(8, 7)}, {'A', 0x07}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.screen().get(3, 4 + i), expected[i]) << i;
    EXPECT_EQ(f.screen().get(5, 4).ch, 250);  // outside the rectangle
}

TEST(Masks, CodeBoxPlacement) {
    struct Case { int screen_rows, setting, column; };
    // A positive setting is the column itself. With zero or a negative one the screen height
    // decides: 60 rows give column 140, while 50 and 0 give 110.
    const Case cases[] = {{50, 0, 110}, {60, 0, 140}, {60, 30, 30}, {0, -1, 110}};
    for (const Case& c : cases) {
        StateFixture f(8, 160, ' ');
        f.state->screen_rows = c.screen_rows;
        f.state->code_box_column = c.setting;
        CODIXE(*f.state);
        const int col = c.column;
        EXPECT_EQ(f.bytes(1, col, 11), "\xDA\xC4" "Codice" "\xC4\xC4\xBF") << col;
        EXPECT_EQ(f.bytes(2, col, 11), "\xB3  \xFA\xFA\xFA\xFA\xFA  \xB3");
        EXPECT_EQ(f.bytes(3, col, 11), "\xB3         \xB3");
        EXPECT_EQ(f.bytes(4, col, 11), "\xB3 [\xFA\xFA\xFA\xFA\xFA] \xB3");
        EXPECT_EQ(f.bytes(5, col, 11), "\xC0" + std::string(9, '\xC4') + "\xD9");
        EXPECT_EQ(f.screen().get(1, col).attr, make_attr(7, 8));
        EXPECT_EQ(f.screen().get(1, col + 2).attr, make_attr(14, 8));
        EXPECT_EQ(f.screen().get(1, col + 8).attr, make_attr(7, 8));
        // The cell left of the box must still equal a default one, which needs the fixture filled
        // with blanks here.
        EXPECT_EQ(f.screen().get(1, col - 1), Cell{});
    }
}

}  // namespace
}  // namespace qira::framework
