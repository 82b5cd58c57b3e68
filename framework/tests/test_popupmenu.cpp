/*
 * The tests run the menu function TENDINA against a console whose keys and mouse clicks are
 * scripted in advance. Each one builds a MenuFixture with its events, changes the fields it cares
 * about, makes the call, and then checks the returned code, the updated current line and the
 * recorded frames. Frame n is the screen just before event n was read, so the effect of an event
 * is seen in the next frame. Rows and columns are counted from 1, whereas cell blocks count from
 * 0, hence the many subtractions of 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"
#include "framework/popupmenu.h"

namespace qira::popupmenu {
namespace {

using console::Event;
using console::Key;

// The colours all differ, so the attribute of a cell tells which part of the menu painted it.
constexpr framework::Attr kText = 0x70, kFrame = 0x71, kHot = 0x74, kSeparator = 0x78, kHelp = 0x1F, kBar = 0x2F;

// The menu of the tests: lines 1 to 6, line 4 a separator.
struct MenuFixture : testsupport::ScriptedConsole {
    // Every caption is 12 characters wide, the width from which the box is sized.
    std::vector<std::string> captions{" Carico     ", " Scarico    ", " Rese       ", "------------",
                                      " Stampe     ", " Fine       "};
    // Positions count from 1 within the caption, so 2 is the letter after the leading blank; 0
    // means no hot letter.
    std::vector<std::uint8_t> hot{2, 2, 2, 0, 2, 2};
    std::vector<std::string> help{"Carico sansa", "Scarico sansa", "Rese di lavorazione", "", "Stampe", "Esci"};
    std::vector<std::uint8_t> separators{0, 0, 0, 1, 0, 0};
    // Only the top left corner is set below; TENDINA works out bottom and right and writes them
    // back.
    framework::WindowDescriptor window;
    // Goes in as the line to start on and comes out as the line or code the menu ended with.
    int current = 1;
    console::CellBlock before;

    explicit MenuFixture(std::vector<Event> events) : ScriptedConsole(std::move(events)) {
        // The screen is filled before it is saved, so that the copy holds the dots the menu must
        // put back.
        fill('.');
        before = console->screen().save();
        window.top = 5;
        window.left = 10;
        window.style = 1;
        window.text_colour = kText;
        window.frame_colour = kFrame;
        window.title_colour = kFrame;
    }

    int run(std::uint8_t help_row = 0) {
        // The 1 after the separators is the index of the first line, which makes the results run
        // from 1 to 6.
        return TENDINA(*console, captions, hot, help, separators, 1, current, window, "Menu", help_row,
                       {kHot, kSeparator, kHelp, kBar});
    }
    // The screen before the n-th event was read.
    const console::CellBlock& shown(size_t n) const { return backend->frames().at(n).cells; }
    // The menu line (1-6) that carries the bar in a frame, 0 for none.
    int bar_line(size_t n) const {
        int found = 0;
        for (int line = 1; line <= 6; ++line)
            if (shown(n).at(5 + line - 1, 12 - 1).attr == kBar) found = found ? -1 : line;
        return found;
    }
};

TEST(Tendina, DrawsTheBoxAndRestoresTheScreen) {
    MenuFixture m({Event::key_event(Key::Esc)});
    EXPECT_EQ(m.run(), menu_escape);
    EXPECT_EQ(m.window.bottom, 12);  // top + 6 lines + 1
    EXPECT_EQ(m.window.right, 25);   // left + width 12 + 3
    const console::CellBlock& box = m.shown(0);
    auto cell = [&](int row, int col) { return box.at(row - 1, col - 1); };
    std::string line2;
    for (int c = 12; c < 24; ++c) line2 += static_cast<char>(cell(7, c).ch);
    EXPECT_EQ(line2, " Scarico    ");
    EXPECT_EQ(cell(7, 13).attr, kHot);     // the S of Scarico at left + 1 + 2
    EXPECT_EQ(cell(7, 14).attr, kText);
    EXPECT_EQ(cell(9, 12).attr, kSeparator);
    EXPECT_EQ(cell(9, 13).attr, kSeparator);
    EXPECT_EQ(cell(6, 11).attr, kBar);     // the bar spans width + 2 from left + 1
    EXPECT_EQ(cell(6, 24).attr, kBar);
    EXPECT_EQ(cell(6, 25).attr, kFrame);
    // No help row: nothing outside the box is painted.
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            if (r < 5 || r > 12 || c < 10 || c > 25) {
                // ASSERT ends the test at the first wrong cell; the box covers 8 by 16 cells, and
                // the other 1,872 would otherwise each report their own failure.
                ASSERT_EQ(cell(r, c), m.before.at(r - 1, c - 1)) << r << "," << c;
            }
    EXPECT_EQ(m.console->screen().save().cells, m.before.cells);
    EXPECT_EQ(m.current, 1);  // ESC: the line under the bar
}

TEST(Tendina, TenLinesFromRowNineFillRowsNineToTwenty) {
    MenuFixture m({Event::key_event(Key::Enter)});
    m.captions.assign(10, "Voce");
    m.hot.assign(10, 1);
    m.separators.assign(10, 0);
    m.window.top = 9;
    EXPECT_EQ(m.run(), 1);
    EXPECT_EQ(m.window.bottom, 20);
    for (int row : {9, 20}) EXPECT_NE(m.shown(0).at(row - 1, 11 - 1).ch, '.') << row;  // frame lines
    // The rows just above and below the frame keep their dots, so the box takes exactly the lines
    // plus two.
    for (int row : {8, 21}) EXPECT_EQ(m.shown(0).at(row - 1, 11 - 1).ch, '.') << row;
}

TEST(Tendina, BarMovesWrapAndSkipSeparators) {
    struct Case {
        int start;
        std::vector<Event> keys;
        std::vector<int> bar;  // the bar's line before each key
        int result;
    } cases[] = {
        {4, {Event::key_event(Key::Enter)}, {5}, 5},  // starts past a separator
        {3, {Event::key_event(Key::Down), Event::key_event(Key::Up), Event::key_event(Key::Enter)}, {3, 5, 3}, 3},
        {6, {Event::key_event(Key::Down), Event::key_event(Key::Enter)}, {6, 1}, 1},
        {1, {Event::key_event(Key::Up), Event::key_event(Key::Enter)}, {1, 6}, 6},
        {2, {Event::key_event(Key::End), Event::key_event(Key::PgUp), Event::key_event(Key::PgDn),
             Event::key_event(Key::Home), Event::key_event(Key::Enter)},
         {2, 6, 1, 6, 1},
         1},
    };
    for (const Case& c : cases) {
        MenuFixture m(c.keys);
        m.current = c.start;
        EXPECT_EQ(m.run(), c.result) << "from " << c.start;
        EXPECT_EQ(m.current, c.result);
        for (size_t k = 0; k < c.bar.size(); ++k) EXPECT_EQ(m.bar_line(k), c.bar[k]) << "from " << c.start << " key " << k;
        // The bar, once gone, leaves the hot letter in its colour.
        if (c.bar.size() > 1) {
            // The first key of these cases moves the bar away, so frame 1 shows the line it left,
            // with the hot letter in column 13.
            EXPECT_EQ(m.shown(1).at(5 + c.bar[0] - 1, 13 - 1).attr, kHot);
        }
    }

    MenuFixture last_separator({Event::key_event(Key::Up), Event::key_event(Key::Enter)});
    last_separator.separators = {0, 0, 0, 0, 0, 1};
    EXPECT_EQ(last_separator.run(), 5);  // up from the first skips the separator at the end
}

TEST(Tendina, NoLineCanTakeTheBar) {
    MenuFixture m({Event::key_event(Key::Enter)});
    m.separators = {0, 0, 0, 1, 1, 1};
    m.current = 4;
    EXPECT_EQ(m.run(), menu_no_line);
    EXPECT_EQ(m.current, menu_no_line);
    EXPECT_EQ(m.backend->pending(), 1u);  // no key read
    EXPECT_EQ(m.console->screen().save().cells, m.before.cells);
}

TEST(Tendina, HotLetters) {
    struct Case {
        std::vector<Event> keys;
        int result;
    } cases[] = {
        {{Event::char_event('s')}, 2},                        // lower case; Scarico before Stampe
        {{Event::char_event('F')}, 6},
        {{Event::char_event('-'), Event::char_event('r')}, 3},  // the separator's letter chooses nothing
        {{Event::char_event('c', console::ModCtrl), Event::char_event('q'), Event::key_event(Key::Enter)}, 1},
    };
    for (const Case& c : cases) {
        MenuFixture m(c.keys);
        // The separator gets its hyphen as hot letter, so that typing it shows that the line is
        // still passed over.
        m.hot[3] = 1;
        EXPECT_EQ(m.run(), c.result);
        // The empty script matters in the last case: Ctrl-C taken for the C of Carico would also
        // return 1, but would leave two events unread.
        EXPECT_EQ(m.backend->pending(), 0u);
        EXPECT_TRUE(m.backend->beeps().empty());
    }
}

TEST(Tendina, MouseReleases) {
    struct Case {
        std::vector<Event> events;
        int result;
        int current;
    } cases[] = {
        {{Event::click(10, 15)}, 5, 5},                                   // any line, wherever the bar is
        {{Event::click(9, 15), Event::click(7, 24)}, 2, 2},               // a separator is ignored
        {{Event::click(5, 15), Event::click(12, 15), Event::click(4, 15), Event::click(6, 15, 2),
          Event::key_event(Key::Enter)},
         1, 1},                                                            // frame rows and above: ignored
        {{Event::key_event(Key::Down), Event::click(7, 30)}, menu_escape, 2},  // beside the box
        {{Event::key_event(Key::Down), Event::click(7, 10)}, menu_escape, 2},  // on the side frame
        {{Event::click(7, 15, 3)}, menu_escape, 1},                       // right button
    };
    for (const Case& c : cases) {
        MenuFixture m(c.events);
        EXPECT_EQ(m.run(), c.result);
        EXPECT_EQ(m.current, c.current);
        EXPECT_EQ(m.backend->pending(), 0u);
    }
}

TEST(Tendina, OtherKeys) {
    struct Case {
        Event key;
        int result;
    } cases[] = {
        {Event::key_event(Key::Left), menu_left},
        {Event::key_event(Key::Right), menu_right},
        {Event::char_event('x', console::ModAlt), menu_alt_x},
    };
    for (const Case& c : cases) {
        MenuFixture m({Event::key_event(Key::Down), c.key});
        EXPECT_EQ(m.run(), c.result);
        EXPECT_EQ(m.current, c.result);
    }
    MenuFixture m({Event::key_event(Key::F1), Event::key_event(Key::Del), Event::char_event('a', console::ModAlt),
                   Event::key_event(Key::Enter)});
    EXPECT_EQ(m.run(), 1);
    EXPECT_EQ(m.backend->beeps().size(), 3u);
}

TEST(Tendina, HelpLineFollowsTheBar) {
    MenuFixture m({Event::key_event(Key::Down), Event::key_event(Key::Esc)});
    EXPECT_EQ(m.run(23), menu_escape);
    // Reads all 80 columns, one more than the menu clears, so the dot in the last column must
    // survive: 12 characters and 67 blanks make 79.
    auto help_text = [&](size_t n) {
        std::string text;
        for (int c = 1; c <= 80; ++c) text += static_cast<char>(m.shown(n).at(23 - 1, c - 1).ch);
        return text;
    };
    EXPECT_EQ(help_text(0), "Carico sansa" + std::string(67, ' ') + ".");  // 79 cells cleared
    EXPECT_EQ(help_text(1), "Scarico sansa" + std::string(66, ' ') + ".");
    EXPECT_EQ(m.shown(1).at(23 - 1, 0).attr, kHelp);
    EXPECT_EQ(m.current, 2);
    // The help row lies outside the box and has to be restored as well.
    EXPECT_EQ(m.console->screen().save().cells, m.before.cells);
}

TEST(Tendina, CallerIndexesAndShortArrays) {
    MenuFixture m({Event::key_event(Key::Down), Event::key_event(Key::Enter)});
    // Shorter arrays are allowed: lines beyond their end have no hot letter, no help text and no
    // separator flag.
    m.hot.resize(2);
    m.help.clear();
    m.separators.clear();
    m.current = 0;  // below the range: the first line
    const int result = TENDINA(*m.console, m.captions, m.hot, m.help, m.separators, 10, m.current, m.window, "",
                               22, {kHot, kSeparator, kHelp, kBar});
    EXPECT_EQ(result, 11);
    EXPECT_EQ(m.current, 11);
}

}  // namespace
}  // namespace qira::popupmenu
