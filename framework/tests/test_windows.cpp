/*
 * These tests paint windows into a ScreenBuffer and then inspect its cells. Whole windows are
 * compared with golden screens, while placement arithmetic is checked cell by cell against worked
 * numbers. Most start from patterned() and a changed copy of sample_window(), so a cell painted by
 * mistake differs from what lay there before. The nested and WINAP tests also close what they open
 * and compare the complete screen with a copy taken earlier.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/screen_state.h"
#include "framework/windows.h"
#include "golden_screen.h"
#include "platform/console/scripted_backend.h"

namespace qira::framework {
namespace {

using console::Cell;
using console::ScreenBuffer;

// A screen with something under every cell, so that what a window covers,
// recolours or leaves alone shows.
ScreenBuffer patterned(int rows = 12, int cols = 28) {
    // The letter depends on row plus column, so neighbouring cells in a row or column differ and a
    // shift by one shows. Cell (1,1) holds 'c'. Attribute 0x07 is none of the colours in
    // sample_window.
    ScreenBuffer screen(rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            screen.set(r, c, Cell{static_cast<std::uint8_t>('a' + (r + c) % 26), 0x07});
    return screen;
}

// Rows 3 to 8 and columns 5 to 22 leave space on all four sides of the default 12 by 28 screen,
// enough for a shadow in any direction. The four colours differ, so a cell's attribute tells which
// part painted it. Style, title position, close box and shadow stay 0 until a test sets them.
WindowDescriptor sample_window() {
    WindowDescriptor w;
    w.top = 3;
    w.left = 5;
    w.bottom = 8;
    w.right = 22;
    w.shadow_colour = 0x08;
    w.text_colour = 0x1F;
    w.frame_colour = 0x1E;
    w.title_colour = 0x4F;
    return w;
}

TEST(Windows, EveryFrameStyleMatchesItsGoldenScreen) {
    for (int style = 0; style <= 20; ++style) {
        // The extra turn, 20, stands for kNoFrame, so its golden screen is named after 255 and not
        // 20.
        const int s = style == 20 ? kNoFrame : style;
        ScreenBuffer screen = patterned();
        WindowDescriptor w = sample_window();
        w.style = static_cast<std::uint8_t>(s);
        w.title_position = 2;
        // The handle is kept in a variable because FINAPRI is [[nodiscard]]. Letting it go out of
        // scope restores nothing, so the window is still on the screen for the comparison.
        SavedScreen saved = FINAPRI(screen, w, "Titolo");
        testing::expect_golden(screen, "window_style_" + std::to_string(s));
    }
    // Any other style is the invisible frame of style 0.
    ScreenBuffer zero = patterned(), other = patterned();
    WindowDescriptor w = sample_window();
    SavedScreen a = FINAPRI(zero, w, "Titolo");
    w.style = 42;
    SavedScreen b = FINAPRI(other, w, "Titolo");
    EXPECT_EQ(other.save().cells, zero.save().cells);
}

// Each title position, with the close box on and the shadow kind of the
// same number.
TEST(Windows, TitlePositionsCloseBoxAndShadowsMatchTheirGoldenScreens) {
    for (int k = 1; k <= 8; ++k) {
        ScreenBuffer screen = patterned();
        WindowDescriptor w = sample_window();
        w.style = 2;
        w.title_position = static_cast<std::uint8_t>(k);
        // The box matters most at k = 1: " Nota " would start at column 6, on top of the box, and
        // is moved to column 8. At 2 and 3 it starts at columns 11 and 16, clear of the box, and
        // from 4 on it is not on the top row.
        w.close_box = 1;
        w.shadow = static_cast<std::uint8_t>(k);
        SavedScreen saved = FINAPRI(screen, w, "Nota");
        testing::expect_golden(screen, "window_title_shadow_" + std::to_string(k));
    }
}

TEST(Windows, NoFrameStillFillsTheInterior) {
    ScreenBuffer screen = patterned();
    const ScreenBuffer before = screen;
    WindowDescriptor w = sample_window();
    w.style = kNoFrame;
    // A title and a close box are asked for on purpose: without a frame neither may appear, so row
    // 3 must stay as it was.
    w.title_position = 1;
    w.close_box = 1;
    SavedScreen saved = FINAPRI(screen, w, "Titolo");
    for (int c = 1; c <= 28; ++c) {
        EXPECT_EQ(screen.get(3, c), before.get(3, c));
        EXPECT_EQ(screen.get(8, c), before.get(8, c));
    }
    for (int r = 4; r <= 7; ++r) {
        EXPECT_EQ(screen.get(r, 5), before.get(r, 5));
        EXPECT_EQ(screen.get(r, 22), before.get(r, 22));
        for (int c = 6; c <= 21; ++c) EXPECT_EQ(screen.get(r, c), (Cell{' ', 0x1F})) << r << "," << c;
    }
}

TEST(Windows, NestedWindowsClosedInReverseOrderRestoreEveryCell) {
    ScreenBuffer screen = patterned();
    const console::CellBlock original = screen.save();
    WindowDescriptor outer = sample_window();
    outer.style = 1;
    outer.shadow = 6;
    outer.title_position = 2;
    SavedScreen first = FINAPRI(screen, outer, "Uno");
    const console::CellBlock with_outer = screen.save();
    // The inner window, rows 5 to 11 and columns 12 to 27, overlaps the outer one's interior,
    // frame and shadow, so closing it has to bring back all three.
    WindowDescriptor inner = outer;
    inner.top = 5;
    inner.left = 12;
    inner.bottom = 11;
    inner.right = 27;
    inner.shadow = 2;  // reaches past the right edge: clipped, not an error
    SavedScreen second = FINAPRI(screen, inner, "Due");
    // Each handle holds a full screen, so the order counts. Closing the first window first would
    // show the original screen, and closing the second would then paint the outer window back.
    FINCHIU(screen, std::move(second));
    EXPECT_EQ(screen.save().cells, with_outer.cells);
    FINCHIU(screen, std::move(first));
    EXPECT_EQ(screen.save().cells, original.cells);
    // A handle already given back holds nothing and restores nothing.
    EXPECT_FALSE(first.held());
    screen.set(1, 1, Cell{'X', 0x70});
    // Passing a moved-from handle is well defined here, because SavedScreen's move clears held_ in
    // the source. The X written just before would vanish if this call restored anything.
    FINCHIU(screen, std::move(first));
    EXPECT_EQ(screen.get(1, 1), (Cell{'X', 0x70}));
}

// Where the prepared title (blank, title, blank) lands on the top row.
TEST(Windows, TitleIsCutAndPlacedByPosition) {
    struct Case {
        int position;
        bool close_box;
        const char* title;
        int column;
        const char* shown;
    };
    // Window columns 5..22: K = 12, so at most 12 title characters, 8 with the close box.
    const Case cases[] = {
        {1, false, "ABCDEFGHIJKLMNOP", 6, " ABCDEFGHIJKL "},   // ends at right - 3
        {1, true, "ABCDEFGHIJKLMNOP", 8, " ABCDEFGH "},        // four shorter, moved past the box
        {2, false, "ABC", 11, " ABC "},                        // odd: (18 - 5) / 2 + 5, truncated
        {2, false, "ABCD", 11, " ABCD "},                      // even: (18 - 6) / 2 + 5
        {3, false, "ABC", 17, " ABC "},                        // right - length
        {3, true, "ABCDEFGHIJKLMNOP", 12, " ABCDEFGH "},
    };
    for (const Case& c : cases) {
        ScreenBuffer screen(12, 28);
        WindowDescriptor w = sample_window();
        w.style = 1;
        w.title_position = static_cast<std::uint8_t>(c.position);
        w.close_box = c.close_box ? 1 : 0;
        CORNICE(screen, w, c.title);
        // The string is indexed from 0 and columns count from 1, hence the column - 1 below.
        const std::string row = screen.row_bytes(3);
        EXPECT_EQ(row.substr(static_cast<size_t>(c.column - 1), std::string(c.shown).size()), c.shown)
            << "position " << c.position << " title " << c.title;
        EXPECT_EQ(screen.get(3, c.column).attr, 0x4F);
        // The cell just before the title must still have the frame colour, which proves that the
        // title does not start one column early.
        EXPECT_EQ(screen.get(3, c.column - 1).attr, 0x1E);
    }
}

// The message window's frame is drawn in lines, and a window without a
// title keeps its upper line whole: no blanks stand where a title would.
TEST(Windows, MessageWindowDrawnWholeWithOrWithoutTitle) {
    for (const char* title : {"", "AVVISO"}) {
        ScreenBuffer screen = patterned();
        const SavedScreen saved = FINAPRI(screen, message_window(3, 5, 8, 22), title);
        // Columns 5 to 22 of the row, the full 18 cells of the upper frame line. With " AVVISO "
        // taking 8 of them and the corners 2, 8 line characters remain.
        const std::string top = screen.row_bytes(3).substr(4, 18);
        EXPECT_EQ(top.front(), '\xDA') << title;
        EXPECT_EQ(top.back(), '\xBF') << title;
        const std::string line = *title ? "\xDA AVVISO " + std::string(8, '\xC4') + "\xBF"
                                        : "\xDA" + std::string(16, '\xC4') + "\xBF";
        EXPECT_EQ(top, line) << title;
        EXPECT_EQ(screen.row_bytes(5).substr(4, 18), "\xB3" + std::string(16, ' ') + "\xB3");
        EXPECT_EQ(screen.row_bytes(8).substr(4, 18), "\xC0" + std::string(16, '\xC4') + "\xD9");
        EXPECT_EQ(screen.get(5, 5).attr, 192);
        EXPECT_EQ(screen.get(5, 6).attr, 176);
    }
}

// With rows 3 to 8 the room is 8 - 3 - 1 = 4, so "ABCDEF" loses two letters and fills rows 4 to 7
// exactly. A side title gets no blanks around it, so the frame line resumes right next to it, as
// the last check shows.
TEST(Windows, VerticalTitleIsCutToTheInnerHeightAndCentred) {
    ScreenBuffer screen(12, 28);
    WindowDescriptor w = sample_window();  // rows 3..8: four inner rows
    w.style = 1;
    w.title_position = 8;
    CORNICE(screen, w, "ABCDEF");
    std::string column;
    for (int r = 4; r <= 7; ++r) column += static_cast<char>(screen.get(r, 22).ch);
    EXPECT_EQ(column, "ABCD");
    w.title_position = 7;
    CORNICE(screen, w, "XY");  // first row (8 - 2 - 3 - 1) / 2 + 4 = 5
    EXPECT_EQ(screen.get(5, 5).ch, 'X');
    EXPECT_EQ(screen.get(6, 5).ch, 'Y');
    EXPECT_EQ(screen.get(4, 5).ch, 179);
}

TEST(Windows, ScrollThumbRow) {
    struct Case { int position, total, row; };
    // On ten rows, 5 of 10 gives floor(5 - 0.05) = 4 and so row 8. Position 0 gives -1 and is
    // clamped up to row 4; 50 of 10 is clamped down to row 13. A total of 0 counts as a share of
    // 0.
    const Case cases[] = {
        {0, 10, 4}, {10, 10, 13}, {5, 10, 8}, {1, 10, 4}, {9, 10, 12}, {0, 0, 4}, {50, 10, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scroll_thumb_row(4, 13, c.position, c.total), c.row) << c.position << "/" << c.total;

    ScreenBuffer screen(15, 10);
    BARSCOR(screen, 9, 4, 13, 10, 10, 0x17, 0x4E);
    EXPECT_EQ(screen.get(13, 9), (Cell{219, 0x4E}));
    for (int r = 4; r <= 12; ++r) EXPECT_EQ(screen.get(r, 9), (Cell{177, 0x17}));
    // The row above the bar must stay untouched.
    EXPECT_EQ(screen.get(3, 9), Cell{});
}

TEST(Windows, RecolourFillAndColourSplit) {
    ScreenBuffer screen = patterned(3, 10);
    COLRIGA(screen, 2, 3, 4, 0x5A);
    for (int c = 1; c <= 10; ++c) {
        const bool inside = c >= 3 && c <= 6;
        EXPECT_EQ(screen.get(2, c).attr, inside ? 0x5A : 0x07);
        EXPECT_EQ(screen.get(2, c).ch, 'a' + (2 + c) % 26);
    }
    // This runs after COLRIGA and overlaps it at (2,3), so that cell must end up blank and in
    // 0x30, not 0x5A. In row 1 only columns 2 and 3 are blanked, between 'c' and 'f'.
    PULAREA(screen, 1, 2, 2, 3, 0x30);
    EXPECT_EQ(screen.row_text(1).substr(0, 4), "c  f");
    EXPECT_EQ(screen.get(2, 3), (Cell{' ', 0x30}));
    EXPECT_EQ(COLDIV(0xB4), (ColourParts{4, 11}));
}

TEST(Windows, WinapLeavesABlankBoxThatWinchTakesAway) {
    auto backend = std::make_unique<console::ScriptedBackend>(std::vector<console::Event>{}, 25, 80);
    console::Console con(std::move(backend));
    for (int r = 1; r <= 25; ++r) con.screen().write(r, 1, std::string(80, 'x'), 0x07);
    const console::CellBlock before = con.screen().save();
    ScreenState state(con);
    WINAP(state);
    // Frame and interior share one colour and the frame is made of blanks, so all 25 cells look
    // alike. The two checks after the loop cover the cells just outside.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(con.screen().get(r, c), (Cell{' ', 176})) << r << "," << c;
    EXPECT_EQ(con.screen().get(6, 1).ch, 'x');
    EXPECT_EQ(con.screen().get(1, 6).ch, 'x');
    WINCH(state);
    EXPECT_EQ(con.screen().save().cells, before.cells);
}

}  // namespace
}  // namespace qira::framework
