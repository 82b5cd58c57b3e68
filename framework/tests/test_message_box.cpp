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

TEST(FitLines, CutOrWrappedToTheWidth) {
    struct Case {
        const char* text;
        int width, max_lines;
        bool wrap;
        Lines expected;
    };
    const Case cases[] = {
        {"La cisterna 12 non esiste", 10, 3, false, {"La cistern"}},
        {"La cisterna 12 non esiste", 10, 3, true, {"La", "cisterna", "12 non"}},
        {"uno due\ntre", 20, 3, false, {"uno due", "tre"}},
        {"/home/qira/C/QIRA/QTERM.DAT", 10, 3, true, {"/home/qira", "/C/QIRA/QT", "ERM.DAT"}},
        {"abc def", 3, 5, true, {"abc", "def"}},
        {"uno\ndue\ntre", 9, 2, false, {"uno", "due"}},
        {"", 5, 2, true, {""}},
        {"niente spazio", 0, 2, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fit_lines(c.text, c.width, c.max_lines, c.wrap), c.expected) << c.text << " / " << c.width;
}

struct MessageBox : testsupport::ScriptedConsole {
    explicit MessageBox(std::vector<Event> events) : ScriptedConsole(std::move(events)) { fill('#'); }
    std::string shown(int row) const { return testsupport::row_bytes(backend->frames().front().cells, row); }
};

TEST(MessageBoxTest, TextStaysInsideTheFrameAndTheScreenComesBack) {
    // Mouse events do not close it; the key does.
    MessageBox f({Event::wheel_event(1), Event::click(6, 12), Event::key_event(Key::Enter)});
    const WindowDescriptor w = alert_window(5, 10, 8, 30);
    message_box(*f.console, w, "AVVISO", "Una riga molto piu' lunga della finestra\nseconda\nterza");
    // Columns 12 to 28: a margin of two on both sides; row 7 only (8 is the
    // lower frame line).
    EXPECT_EQ(f.shown(7).substr(9, 21), "\xB3 Una riga molto pi \xB3");
    EXPECT_EQ(f.shown(8).substr(9, 21), "\xC0" + std::string(19, '\xC4') + "\xD9");
    EXPECT_EQ(f.backend->frames().front().cells.at(6, 11).attr, w.text_colour);
    EXPECT_EQ(f.backend->beeps().size(), 1u);
    EXPECT_EQ(f.console->screen().row_bytes(7), std::string(80, '#'));
}

TEST(MessageBoxTest, WrappedLinesAtTheirSpacingWithoutABeep) {
    MessageBox f({Event::char_event('x')});
    MessageLayout layout;
    layout.spacing = 2;
    layout.wrap = true;
    layout.beep = false;
    message_box(*f.console, plain_window(10, 10, 16, 30, 0xB0), "", "uno due tre quattro cinque sei sette", layout);
    EXPECT_EQ(f.shown(12).substr(11, 17), "uno due tre      ");
    EXPECT_EQ(f.shown(13).substr(11, 17), std::string(17, ' '));
    EXPECT_EQ(f.shown(14).substr(11, 17), "quattro cinque   ");
    EXPECT_EQ(f.shown(15).substr(11, 17), std::string(17, ' '));  // "sei sette" would reach row 16
    EXPECT_TRUE(f.backend->beeps().empty());
}

}  // namespace
}  // namespace qira::framework
