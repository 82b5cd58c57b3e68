/*
 * Checks how text is cut into lines for a window and how message_box shows them, scrolls them and
 * closes. Events are scripted in advance, and the console records a frame of the screen as each
 * event is awaited. What was shown is therefore read from those frames, while the live screen,
 * read after the call, must be back to its earlier content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/windows.h"
#include "testsupport/scripted_console.h"

namespace qira::framework {
namespace {

using console::Event;
using console::Key;
using Lines = std::vector<std::string>;

TEST(FitLines, WrappedToTheWidthPathsShortenedInTheirMiddle) {
    struct Case {
        const char* text;
        int width;
        Lines expected;
    };
    // A shortened path fills the width exactly: at 16, "/hom" plus three dots plus "QTERM.DAT" is
    // 4 + 3 + 9. A word with no break is cut hard, an empty text still gives one empty line, and a
    // width of 0 gives none.
    const Case cases[] = {
        {"La cisterna 12 non esiste", 10, {"La", "cisterna", "12 non", "esiste"}},
        {"uno due\ntre", 20, {"uno due", "tre"}},
        {"/home/qira/C/QIRA/QTERM.DAT", 16, {"/hom...QTERM.DAT"}},
        {"Copia in /home/qira/C/QIRA/COPIE/DAT.ZIP non riuscita", 24,
         {"Copia in", "/home/qira/...IE/DAT.ZIP", "non riuscita"}},
        {"C:\\QIRA\\ARCHIVI\\ALCLIE26.001", 20, {"C:\\Q...\\ALCLIE26.001"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"abc def", 3, {"abc", "def"}},
        {"", 5, {""}},
        {"niente spazio", 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(fit_lines(c.text, c.width), c.expected) << c.text << " / " << c.width;
}

// The '#' fill is put down before any window opens, so a full row of it afterwards proves that the
// screen was restored.
struct MessageBox : testsupport::ScriptedConsole {
    explicit MessageBox(std::vector<Event> events) : ScriptedConsole(std::move(events)) { fill('#'); }
    // Looks at the first recorded frame, because by the time message_box returns the window is
    // gone from the live screen.
    std::string shown(int row) const { return testsupport::row_bytes(backend->frames().front().cells, row); }
};

TEST(MessageBoxTest, EveryLineInsideAWindowGrownForThemAndTheScreenComesBack) {
    // Mouse events do not close it; the key does.
    MessageBox f({Event::wheel_event(1), Event::click(6, 12), Event::key_event(Key::Enter)});
    const WindowDescriptor w = alert_window(5, 10, 8, 30);
    message_box(*f.console, w, "AVVISO", "Una riga molto piu' lunga della finestra\nseconda\nterza");
    // Columns 12 to 28: a margin of two on both sides; the lower frame line
    // goes down to row 12 for the five lines.
    EXPECT_EQ(f.shown(7).substr(9, 21), "\xB3 Una riga molto    \xB3");
    // Offset 9 is column 10, the left frame line, and 21 characters reach the right one in column
    // 30.
    EXPECT_EQ(f.shown(8).substr(9, 21), "\xB3 piu' lunga della  \xB3");
    EXPECT_EQ(f.shown(9).substr(9, 21), "\xB3 finestra          \xB3");
    EXPECT_EQ(f.shown(11).substr(9, 21), "\xB3 terza             \xB3");
    EXPECT_EQ(f.shown(12).substr(9, 21), "\xC0" + std::string(19, '\xC4') + "\xD9");
    // Cell indexes in a frame count from 0, so this is row 7, column 12, the first letter of the
    // text.
    EXPECT_EQ(f.backend->frames().front().cells.at(6, 11).attr, w.text_colour);
    EXPECT_EQ(f.backend->beeps().size(), 1u);
    EXPECT_EQ(f.console->screen().row_bytes(7), std::string(80, '#'));
}

TEST(MessageBoxTest, MoreLinesThanTheScreenScrollAndAnyOtherKeyCloses) {
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "Scartato riga " + std::to_string(i) + "\n";
    // Exactly 40 lines are left. With 22 visible at a time the last page starts at 40 - 22 + 1 =
    // 19, which is where PgDn stops instead of going on to 23.
    text.pop_back();
    MessageBox f({Event::key_event(Key::PgDn), Event::key_event(Key::End), Event::key_event(Key::Up),
                  Event::char_event('x'), Event::key_event(Key::Enter)});
    message_box(*f.console, alert_window(20, 10, 24, 40), "RIPRISTINO", text);
    const auto& frames = f.backend->frames();
    // One frame precedes each of the four events up to 'x', so frame 1 shows the effect of PgDn,
    // frame 2 of End and frame 3 of Up.
    ASSERT_GE(frames.size(), 4u);
    auto row = [&](size_t frame, int r) { return testsupport::row_bytes(frames[frame].cells, r); };
    // The window rose to the top of the screen: rows 1 to 25, lines on 3 to 24.
    EXPECT_EQ(row(0, 1).substr(9, 1), "\xDA");
    EXPECT_EQ(row(0, 25).substr(9, 1), "\xC0");
    EXPECT_EQ(row(0, 3).substr(11, 16), "Scartato riga 1 ");
    EXPECT_EQ(row(0, 24).substr(11, 16), "Scartato riga 22");
    EXPECT_EQ(row(1, 3).substr(11, 16), "Scartato riga 19");  // a page on, held at the last page
    EXPECT_EQ(row(2, 24).substr(11, 16), "Scartato riga 40");
    EXPECT_EQ(row(3, 24).substr(11, 16), "Scartato riga 39");
    // 'x' closed it: Enter is still there for the program.
    EXPECT_EQ(f.console->screen().row_bytes(3), std::string(80, '#'));
    EXPECT_EQ(f.console->read_event().key, Key::Enter);
}

TEST(MessageBoxTest, WrappedLinesAtTheirSpacingWithoutABeep) {
    MessageBox f({Event::char_event('x')});
    MessageLayout layout;
    layout.spacing = 2;
    layout.beep = false;
    message_box(*f.console, plain_window(10, 10, 16, 30, 0xB0), "", "uno due tre quattro cinque sei sette", layout);
    // The text width is 17: "uno due tre" takes 11, and "quattro" would bring it to 19, so it
    // starts the next line. A spacing of 2 puts that line on row 14.
    EXPECT_EQ(f.shown(12).substr(11, 17), "uno due tre      ");
    EXPECT_EQ(f.shown(13).substr(11, 17), std::string(17, ' '));
    EXPECT_EQ(f.shown(14).substr(11, 17), "quattro cinque   ");
    EXPECT_EQ(f.shown(15).substr(11, 17), std::string(17, ' '));  // "sei sette" would reach row 16
    EXPECT_TRUE(f.backend->beeps().empty());
}

}  // namespace
}  // namespace qira::framework
