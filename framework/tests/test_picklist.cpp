#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/picklist.h"
#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"

namespace qira::framework {
namespace {

using console::Event;
using console::Key;

constexpr console::Attr kText = 0x1F;
constexpr console::Attr kFrame = 0x1E;
constexpr console::Attr kBar = 0x4E;

// A console over a scripted back end with a recognisable screen under the list.
struct ListFixture : testsupport::ScriptedConsole {
    explicit ListFixture(std::vector<Event> events) : ScriptedConsole(std::move(events)) { fill('.'); }

    int run(const std::vector<std::string>& items, WindowDescriptor w, std::int16_t sort = 0,
            int first_index = 0, std::uint8_t scroll_bar = 0) {
        return SCELTA(*console, items, first_index, sort, w, "Scegli", scroll_bar, kBar);
    }
    // The screen as shown before the n-th event was read.
    const console::CellBlock& before_event(size_t n) const { return backend->frames().at(n).cells; }
};

WindowDescriptor list_window(int bottom, int right) {
    WindowDescriptor w;
    w.top = 5;
    w.left = 10;
    w.bottom = static_cast<std::uint8_t>(bottom);
    w.right = static_cast<std::uint8_t>(right);
    w.style = 1;
    w.title_position = 2;
    w.text_colour = kText;
    w.frame_colour = kFrame;
    w.title_colour = kFrame;
    return w;
}

std::string row_text(const console::CellBlock& cells, int row, int col, int count) {
    return testsupport::row_bytes(cells, row, col, count);
}

// The 1-based list row the bar is painted on, 0 when none.
int bar_row(const console::CellBlock& cells, const WindowDescriptor& w, int visible) {
    int found = 0;
    for (int i = 1; i <= visible; ++i)
        if (cells.at(w.top + i - 1, w.left).attr == kBar) found = found ? -1 : i;
    return found;
}

Event ch(char c) { return Event::char_event(static_cast<std::uint8_t>(c)); }

TEST(PickList, TypeAheadFindsByLeadingLettersAndStartsAgainAfterAMiss) {
    ListFixture f({ch('m'), ch('a'), ch('r'), ch('x'), ch('i'), Event::key_event(Key::Enter)});
    const WindowDescriptor w = list_window(12, 0);  // fitted: columns 10..20
    const int chosen = f.run({"ITALIA", "MALTA", "MAROCCO"}, w);
    EXPECT_EQ(chosen, 0);

    struct Step { int bar; const char* line; };
    const Step steps[] = {
        {1, "\xC4\xC4\xC4\xC4"},  // opened: bar on ITALIA, frame line plain
        {2, "M\xC4\xC4\xC4"},     // m: MALTA
        {2, "MA\xC4\xC4"},        // a: MALTA still matches, stays
        {3, "MAR\xC4"},           // r: MAROCCO
        {3, "\xC4\xC4\xC4\xC4"},  // x: no match, the four letters erased, bar kept
        {1, "I\xC4\xC4\xC4"},     // i: a new search, wrapping round to ITALIA
    };
    for (size_t n = 0; n < std::size(steps); ++n) {
        const auto& shown = f.before_event(n);
        EXPECT_EQ(bar_row(shown, w, 3), steps[n].bar) << "before event " << n;
        EXPECT_EQ(row_text(shown, 12, 11, 4), steps[n].line) << "before event " << n;
    }
    EXPECT_EQ(row_text(f.before_event(0), 6, 11, 9), " ITALIA  ");
    // Fitted to the longest item: frame at columns 10 and 20, MAROCCO whole.
    EXPECT_EQ(f.before_event(0).at(4, 9).ch, 218);
    EXPECT_EQ(f.before_event(0).at(4, 19).ch, 191);
    EXPECT_EQ(row_text(f.before_event(0), 8, 11, 9), " MAROCCO ");
}

TEST(PickList, EscAndTheRightButtonGiveUpAndRestoreTheScreen) {
    for (const Event& give_up : {Event::key_event(Key::Esc), Event::click(1, 1, 3)}) {
        ListFixture f({Event::key_event(Key::Down), give_up});
        const console::CellBlock before = f.console->screen().save();
        EXPECT_EQ(f.run({"UNO", "DUE"}, list_window(12, 30)), -1);
        EXPECT_EQ(f.console->screen().save().cells, before.cells);
    }
    // The script running out closes the window: no choice either.
    ListFixture closed({});
    EXPECT_EQ(closed.run({"UNO"}, list_window(12, 30)), -1);
}

TEST(PickList, MouseMovesTheBarChoosesTheBarRowAndIgnoresEmptyRows) {
    // Window rows 5..14: eight list rows, three of them used.
    ListFixture f({Event::click(13, 15), Event::click(11, 15), Event::click(3, 15),
                   Event::click(8, 15), Event::click(8, 15)});
    const WindowDescriptor w = list_window(14, 30);
    EXPECT_EQ(f.run({"ALFA", "BETA", "GAMMA"}, w, 0, 1), 3);
    EXPECT_EQ(bar_row(f.before_event(3), w, 8), 1);  // empty rows and outside clicks changed nothing
    EXPECT_EQ(bar_row(f.before_event(4), w, 8), 3);  // first click on GAMMA moved the bar
    EXPECT_TRUE(f.backend->beeps().empty());
}

TEST(PickList, SortedListReturnsTheCallersIndex) {
    ListFixture f({Event::key_event(Key::Down), Event::key_event(Key::Enter)});
    const WindowDescriptor w = list_window(12, 30);
    EXPECT_EQ(f.run({"BARI", "COMO", "ASTI"}, w, -1, 1), 1);  // COMO, BARI, ASTI: BARI is item 1
    EXPECT_EQ(row_text(f.before_event(0), 6, 11, 5), " COMO");
    EXPECT_EQ(row_text(f.before_event(0), 8, 11, 5), " ASTI");
}

TEST(PickList, LongItemsAreCutInsideTheFrame) {
    ListFixture f({Event::key_event(Key::Esc)});
    const WindowDescriptor w = list_window(12, 16);  // W = 5
    f.run({"CALTANISSETTA"}, w);
    EXPECT_EQ(row_text(f.before_event(0), 6, 10, 8), "\xB3 CALT\xB3.");
}

TEST(PickList, PagingStopsAtTheEndsAndKeepsTheBarRow) {
    std::vector<std::string> items;
    for (int i = 0; i < 12; ++i) items.push_back("VOCE " + std::to_string(10 + i));
    // Five rows shown (5..11 framed). PgUp at the top and PgDn on the last page do nothing.
    ListFixture f({Event::key_event(Key::PgUp), Event::key_event(Key::Down), Event::key_event(Key::PgDn),
                   Event::key_event(Key::PgDn), Event::key_event(Key::PgDn), Event::key_event(Key::Enter)});
    const WindowDescriptor w = list_window(11, 30);
    EXPECT_EQ(f.run(items, w), 8);  // top 5 then 7 (hi - visible + 1), bar on row 2
    EXPECT_EQ(f.before_event(1).cells, f.before_event(0).cells);
    EXPECT_EQ(row_text(f.before_event(3), 6, 12, 7), "VOCE 15");
    EXPECT_EQ(row_text(f.before_event(4), 6, 12, 7), "VOCE 17");
    EXPECT_EQ(f.before_event(5).cells, f.before_event(4).cells);
    EXPECT_EQ(bar_row(f.before_event(5), w, 5), 2);
    // Scroll arrows on the bottom frame: both once the list is in the middle.
    EXPECT_EQ(row_text(f.before_event(3), 11, 28, 2), "\x18\x19");
    EXPECT_EQ(row_text(f.before_event(0), 11, 28, 2), "\xC4\x19");
}

TEST(PickList, HomeEndAndTheScrollBar) {
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i) items.push_back("R" + std::to_string(i));
    // A click on the scroll bar below the thumb pages down; End goes to the last item.
    ListFixture f({Event::click(10, 30), Event::key_event(Key::Enter)});
    const WindowDescriptor w = list_window(11, 30);
    EXPECT_EQ(f.run(items, w, 0, 0, 1), 5);
    EXPECT_EQ(f.before_event(0).at(5, 29), (console::Cell{219, kBar}));  // thumb at the first row
    EXPECT_EQ(f.before_event(0).at(6, 29), (console::Cell{177, kFrame}));

    ListFixture g({Event::key_event(Key::End), Event::key_event(Key::Home), Event::key_event(Key::End),
                   Event::key_event(Key::Enter)});
    EXPECT_EQ(g.run(items, w, 0, 0, 1), 19);
    EXPECT_EQ(bar_row(g.before_event(1), w, 5), 5);
    EXPECT_EQ(row_text(g.before_event(1), 10, 12, 3), "R19");
    EXPECT_EQ(g.before_event(1).at(9, 29).ch, 219);  // thumb on the last row
    EXPECT_EQ(bar_row(g.before_event(2), w, 5), 1);
    EXPECT_EQ(row_text(g.before_event(2), 6, 12, 2), "R0");
}

TEST(PickList, TheScrollBarClickCountsFromTheCallersIndexAndTheMiddleButtonBeeps) {
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i) items.push_back("R" + std::to_string(i));
    const WindowDescriptor w = list_window(11, 30);
    // Counted from index 10 the thumb stands on row 8, so row 7 lies above it:
    // paging up at the top does nothing (from 0 the click would page down).
    ListFixture f({Event::click(7, 30), Event::click(8, 15, 2), Event::key_event(Key::Enter)});
    EXPECT_EQ(f.run(items, w, 0, 10, 1), 10);
    EXPECT_EQ(f.backend->beeps().size(), 1u);
}

TEST(PickList, RefusedKeysBeepAndEndTheSearch) {
    ListFixture f({ch('b'), Event::key_event(Key::F5), Event::key_event(Key::Tab), ch('\x01'),
                   Event::key_event(Key::Enter)});
    const WindowDescriptor w = list_window(12, 30);
    EXPECT_EQ(f.run({"ALFA", "BETA"}, w), 1);
    EXPECT_EQ(f.backend->beeps().size(), 3u);
    EXPECT_EQ(row_text(f.before_event(1), 12, 11, 1), "B");
    EXPECT_EQ(row_text(f.before_event(2), 12, 11, 1), "\xC4");  // F5 ended the search
}

}  // namespace
}  // namespace qira::framework
