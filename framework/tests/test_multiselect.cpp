#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"
#include "framework/multiselect.h"

namespace qira::multiselect {
namespace {

using console::Event;
using console::Key;

constexpr framework::Attr kText = 0x1F, kFrame = 0x1E, kBar = 0x4E, kMarked = 0x1A;
const std::string kMark(1, static_cast<char>(169));

struct ListFixture : testsupport::ScriptedConsole {
    std::vector<std::string> rows{"DDT 12 ROSSI", "DDT 7 BIANCHI", "DDT 30 ABATE", "DDT 2 VERDI", "DDT 9 ABBA"};
    std::vector<std::int16_t> marks = std::vector<std::int16_t>(5, 0);
    framework::WindowDescriptor window;
    console::CellBlock before;

    explicit ListFixture(std::vector<Event> events) : ScriptedConsole(std::move(events)) {
        fill('.');
        before = console->screen().save();
        window.top = 5;
        window.left = 10;
        window.bottom = 12;  // six rows inside
        window.style = 1;
        window.text_colour = kText;
        window.frame_colour = kFrame;
        window.title_colour = kFrame;
    }

    void run(std::int16_t sort = 0, std::uint8_t scroll_bar = 0) {
        SCELTAM(*console, rows, marks, sort, window, "Bolle", scroll_bar, kBar, kMarked, kMark);
    }
    const console::CellBlock& shown(size_t n) const { return backend->frames().at(n).cells; }
    // Window row i (from 1) as shown before the n-th event: its text, and
    // the colour of its first cell.
    std::string text(size_t n, int i) const { return testsupport::row_bytes(shown(n), 5 + i, 11, 14); }
    framework::Attr colour(size_t n, int i) const { return shown(n).at(5 + i - 1, 11 - 1).attr; }
};

TEST(Sceltam, EnterTogglesAndMovesOnEscLeaves) {
    ListFixture m({Event::key_event(Key::Enter), Event::key_event(Key::Enter), Event::key_event(Key::Up),
                   Event::key_event(Key::Enter), Event::key_event(Key::Esc)});
    m.marks = {0, 0, 5, 0, 0};
    m.run();
    EXPECT_EQ(m.marks, (std::vector<std::int16_t>{-1, 0, 5, 0, 0}));  // a row never toggled keeps 5
    // Shown at once: the given mark with its text and colour.
    EXPECT_EQ(m.text(0, 3), kMark + "DDT 30 ABATE ");
    EXPECT_EQ(m.colour(0, 3), kMarked);
    EXPECT_EQ(m.colour(0, 1), kBar);
    // After the first Enter row 1 is marked and the bar is on row 2.
    EXPECT_EQ(m.text(1, 1), kMark + "DDT 12 ROSSI ");
    EXPECT_EQ(m.colour(1, 1), kMarked);
    EXPECT_EQ(m.colour(1, 2), kBar);
    // The second Enter marked row 2; Up left row 3 in the marked colour.
    EXPECT_EQ(m.colour(3, 3), kMarked);
    EXPECT_EQ(m.text(4, 2), " DDT 7 BIANCHI");  // unmarked again
    EXPECT_EQ(m.colour(4, 2), kText);
    EXPECT_EQ(m.console->screen().save().cells, m.before.cells);
}

TEST(Sceltam, GivenMarksCanBeRemovedAndTheLastRowKeepsTheBar) {
    ListFixture m({Event::key_event(Key::End), Event::key_event(Key::Enter), Event::key_event(Key::Enter),
                   Event::key_event(Key::Esc)});
    m.marks = {0, 0, 0, 0, 7};
    m.run();
    EXPECT_EQ(m.marks[4], -1);  // 7 -> 0 -> -1
    EXPECT_EQ(m.text(1, 5), kMark + "DDT 9 ABBA   ");
    EXPECT_EQ(m.text(2, 5), " DDT 9 ABBA   ");
    for (size_t n = 1; n <= 3; ++n) EXPECT_EQ(m.colour(n, 5), kBar) << n;
}

TEST(Sceltam, SortedMarksBelongToTheCallersRows) {
    // Ascending byte order: "DDT 12 ROSSI", "DDT 2 VERDI", "DDT 30 ABATE", "DDT 7 BIANCHI",
    // "DDT 9 ABBA"; the third shown is the caller's row 3.
    ListFixture m({Event::key_event(Key::Down), Event::key_event(Key::Down), Event::key_event(Key::Enter),
                   Event::key_event(Key::Esc)});
    m.run(1);
    EXPECT_EQ(m.marks, (std::vector<std::int16_t>{0, 0, -1, 0, 0}));
    EXPECT_EQ(m.text(3, 3), kMark + "DDT 30 ABATE ");

    ListFixture d({Event::key_event(Key::Enter), Event::key_event(Key::Esc)});
    d.run(-1);
    EXPECT_EQ(d.marks, (std::vector<std::int16_t>{0, 0, 0, 0, -1}));  // "DDT 9 ABBA" shown first
}

TEST(Sceltam, Mouse) {
    ListFixture m({Event::click(8, 15), Event::click(8, 15), Event::click(11, 15), Event::click(3, 15),
                   Event::click(7, 15, 2), Event::click(8, 15, 3)});
    m.marks = {0, 0, 0, -1, 0};
    m.run();
    // The first click moved the bar to row 3, the second toggled it (and moved
    // on to row 4, whose mark stays); a click under the last row, above the
    // window or with the middle button changes nothing; the right button left.
    EXPECT_EQ(m.marks, (std::vector<std::int16_t>{0, 0, -1, -1, 0}));
    EXPECT_EQ(m.colour(1, 3), kBar);
    EXPECT_EQ(m.colour(1, 1), kText);
    EXPECT_EQ(m.colour(2, 4), kBar);
    EXPECT_EQ(m.colour(2, 3), kMarked);
    EXPECT_EQ(m.backend->pending(), 0u);
    EXPECT_EQ(m.console->screen().save().cells, m.before.cells);
}

TEST(Sceltam, TypeAheadFindsTheFirstLettersInAnyCase) {
    ListFixture m({Event::key_event(Key::Down), Event::key_event(Key::Down), Event::key_event(Key::Down),
                   Event::char_event('d'), Event::char_event('d'), Event::char_event('T'), Event::char_event(' '),
                   Event::char_event('3'), Event::key_event(Key::Enter), Event::key_event(Key::Esc)});
    m.run();
    // From row 4 "DDT " matches row 4 itself; "DDT 3" wraps to row 3.
    EXPECT_EQ(m.marks, (std::vector<std::int16_t>{0, 0, -1, 0, 0}));
    std::string frame;
    for (int c = 11; c < 16; ++c) frame += static_cast<char>(m.shown(8).at(12 - 1, c - 1).ch);
    EXPECT_EQ(frame, "DDT 3");
    EXPECT_EQ(m.shown(9).at(12 - 1, 11 - 1).ch, m.shown(0).at(12 - 1, 11 - 1).ch);  // Enter erased it

    ListFixture ab({Event::char_event('d'), Event::key_event(Key::Backspace), Event::char_event('x'),
                    Event::key_event(Key::Enter), Event::key_event(Key::Esc)});
    ab.rows = {"ROSSI", "ABATE", "CARLI", "ABBA", "abbazia"};
    ab.run();
    EXPECT_EQ(ab.marks, (std::vector<std::int16_t>{-1, 0, 0, 0, 0}));  // no match: the bar stays
    ListFixture abba({Event::key_event(Key::Down), Event::key_event(Key::Down), Event::char_event('a'),
                      Event::char_event('B'), Event::char_event('b'), Event::key_event(Key::Enter),
                      Event::key_event(Key::Esc)});
    abba.rows = ab.rows;
    abba.run();
    EXPECT_EQ(abba.marks, (std::vector<std::int16_t>{0, 0, 0, -1, 0}));
}

TEST(Sceltam, ScrollsAWindowSmallerThanTheRows) {
    ListFixture m({Event::key_event(Key::Down), Event::key_event(Key::Down), Event::key_event(Key::Enter),
                   Event::key_event(Key::PgDn), Event::key_event(Key::Enter), Event::key_event(Key::PgUp),
                   Event::key_event(Key::Esc)});
    m.window.bottom = 8;  // two rows inside
    m.run(0, 1);
    EXPECT_EQ(m.marks, (std::vector<std::int16_t>{0, 0, -1, 0, -1}));
    EXPECT_EQ(m.text(3, 1), kMark + "DDT 30 ABATE ");  // scrolled by one: rows 3 and 4 shown
    EXPECT_EQ(m.colour(3, 2), kBar);             // the toggle moved on and scrolled
    EXPECT_EQ(m.text(4, 1), " DDT 2 VERDI  ");
    EXPECT_EQ(m.text(4, 2), " DDT 9 ABBA   ");   // the last page
}

TEST(Sceltam, TheScrollBarClickCountsFromOneAndTheMiddleButtonIsSilent) {
    // Ten rows, five shown. After PgDn the bar is on row 6 of ten: counted from
    // one the thumb stands on row 9, so a click on row 8 pages back up to the
    // first row (counted from 0 it would hit the thumb and leave the bar).
    ListFixture m({Event::key_event(Key::PgDn), Event::click(8, 30), Event::click(8, 15, 2),
                   Event::key_event(Key::Enter), Event::key_event(Key::Esc)});
    m.rows = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    m.marks.assign(10, 0);
    m.window.bottom = 11;
    m.window.right = 30;
    m.run(0, 1);
    EXPECT_EQ(m.marks, (std::vector<std::int16_t>{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(m.backend->beeps().empty());
}

TEST(Sceltam, BadArguments) {
    ListFixture m({Event::key_event(Key::Esc)});
    m.marks.resize(4);
    EXPECT_THROW(m.run(), std::invalid_argument);
    m.rows.clear();
    m.marks.clear();
    m.run();
    EXPECT_EQ(m.backend->pending(), 1u);
}

}  // namespace
}  // namespace qira::multiselect
