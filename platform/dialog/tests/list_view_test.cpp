#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog/list_view.h"

namespace qira::dialog {
namespace {

using console::Event;
using console::Key;

// A list of 6 rows in a 5-row view (a header and 4 rows) at the screen's
// top-left corner.
struct Fixture {
    console::ScreenBuffer screen{10, 40};
    ListView list{Rect{0, 0, 5, 30}};
    std::vector<std::string> log;
    Fixture() {
        list.set_columns({{"Nome", 7, Align::Left}, {"Nascosta", 0, Align::Left}, {"Cod", 5, Align::Right},
                          {"Pr", 4, Align::Centre}});
        for (int i = 1; i <= 6; ++i)
            list.add_row({"RIGA" + std::to_string(i), "x", std::to_string(i), "ME"});
        list.on_header_click = [this](size_t j) { log.push_back("intestazione " + std::to_string(j)); };
        list.on_activate = [this](std::optional<size_t> r) {
            log.push_back(r ? "scelta " + std::to_string(*r) : std::string("nessuna"));
        };
    }
    std::string row(int r) {
        Canvas canvas(screen, {0, 0, 10, 40});
        Canvas inside = canvas.inside(list.rect());
        list.draw(inside, true);
        return console::cp437_to_utf8(screen.row_bytes(r + 1).substr(0, 30));
    }
};

TEST(ListView, DrawsHeaderAlignedCellsGridAndHidesZeroWidth) {
    Fixture f;
    // Each column's last cell is its grid line.
    EXPECT_EQ(f.row(0), "Nome   │  Cod│ Pr │           ");
    EXPECT_EQ(f.row(1), "RIGA1  │    1│ ME │           ");
    EXPECT_EQ(f.row(4), "RIGA4  │    4│ ME │           ");
    EXPECT_EQ(f.row(5), std::string(30, ' '));  // nothing below the view
}

TEST(ListView, CellShowsAllTheCharactersOfItsWidth) {
    console::ScreenBuffer screen{3, 40};
    ListView list{Rect{0, 0, 3, 40}};
    list.set_columns({{"Partita IVA", 11, Align::Left}, {"N", 3, Align::Right}, {"Importo", 5, Align::Right}});
    // A key right-aligned in six places for sorting; a number too long for
    // its cell keeps its last digits.
    list.add_row({"01234567890", "    42", "1234567"});
    Canvas canvas(screen, {0, 0, 3, 40});
    Canvas inside = canvas.inside(list.rect());
    list.draw(inside, true);
    EXPECT_EQ(console::cp437_to_utf8(screen.row_bytes(2).substr(0, 22)), "01234567890│ 42│34567│");
}

TEST(ListView, CellLooksAndTheSelectedRowHighlightedWhole) {
    Fixture f;
    f.list.look = [](size_t row, size_t column) {
        Look l;
        l.background = row % 2 == 0 ? 11 : 15;
        if (column == 3) l.bold = true;
        return l;
    };
    f.list.select(1);
    f.row(0);
    EXPECT_EQ(f.screen.get(2, 1).attr, console::make_attr(0, 11));
    EXPECT_EQ(f.screen.get(2, 16).attr, console::make_attr(8, 11));  // bold column
    for (const int col : {1, 10, 30}) EXPECT_EQ(f.screen.get(3, col).attr, console::make_attr(15, 1)) << col;
}

TEST(ListView, KeysMoveTheSelectionAndScroll) {
    Fixture f;
    EXPECT_EQ(f.list.selected(), std::nullopt);
    f.list.key(Event::key_event(Key::Down));
    EXPECT_EQ(f.list.selected(), 0u);  // the first Down selects the first row
    f.list.key(Event::key_event(Key::End));
    EXPECT_EQ(f.list.selected(), 5u);
    EXPECT_EQ(f.list.top(), 2u);  // the last row is in sight
    f.list.key(Event::key_event(Key::PgUp));
    EXPECT_EQ(f.list.selected(), 1u);
    f.list.key(Event::key_event(Key::Home));
    EXPECT_EQ(f.list.top(), 0u);
    f.list.key(Event::key_event(Key::Up));
    EXPECT_EQ(f.list.selected(), 0u);
    EXPECT_TRUE(f.list.key(Event::key_event(Key::Enter)));
    EXPECT_EQ(f.log, (std::vector<std::string>{"scelta 0"}));
}

TEST(ListView, ClicksHeaderRowsDoubleClickAndWheel) {
    Fixture f;
    f.list.click(0, 3, false);
    f.list.click(0, 10, false);   // "Cod": the hidden column takes no cells
    f.list.click(0, 29, false);   // beyond the last column
    f.list.click(2, 3, false);
    EXPECT_EQ(f.list.selected(), 1u);
    f.list.click(3, 3, true);
    f.list.wheel(-1);
    EXPECT_EQ(f.list.top(), 2u);  // at most to the last page
    f.list.wheel(+1);
    EXPECT_EQ(f.list.top(), 0u);
    EXPECT_EQ(f.log, (std::vector<std::string>{"intestazione 0", "intestazione 2", "scelta 2"}));
}

TEST(ListView, EnterWithoutSelectionOrRowsTellsNone) {
    Fixture f;
    f.list.key(Event::key_event(Key::Enter));
    f.list.clear_rows();
    f.list.key(Event::key_event(Key::Enter));
    EXPECT_EQ(f.log, (std::vector<std::string>{"nessuna", "nessuna"}));
    f.list.on_activate = nullptr;
    EXPECT_FALSE(f.list.key(Event::key_event(Key::Enter)));  // left to the window
}

TEST(ListView, WideListScrollsSidewaysByColumns) {
    Fixture f;
    f.list.set_rect(Rect{0, 0, 5, 12});  // 19 cells of columns in 12
    f.list.key(Event::key_event(Key::Left));
    EXPECT_EQ(f.list.first_column(), 0u);
    f.list.key(Event::key_event(Key::Right));
    f.list.key(Event::key_event(Key::Right));
    f.list.key(Event::key_event(Key::Right));  // the rest fits: no further
    EXPECT_EQ(f.list.first_column(), 1u);  // the hidden column: nothing of it shows
    EXPECT_EQ(f.row(0).substr(0, 12 + 2 * 2), "  Cod│ Pr │ ");
    f.list.click(0, 7, false);  // "Pr" is now the second column shown
    EXPECT_EQ(f.log, (std::vector<std::string>{"intestazione 3"}));
}

TEST(ListView, ReorderDropsTheSelection) {
    Fixture f;
    f.list.select(4);
    f.list.reorder({5, 4, 3, 2, 1, 0});
    EXPECT_EQ(f.list.row(0)[0], "RIGA6");
    EXPECT_EQ(f.list.row(5)[0], "RIGA1");
    EXPECT_EQ(f.list.selected(), std::nullopt);
}

TEST(ListView, RowsAddedTextByTextAndRefilledAfterAClear) {
    Fixture f;
    f.list.clear_rows();
    EXPECT_EQ(f.list.row_count(), 0u);
    for (int i = 1; i <= 3; ++i) {
        f.list.start_row();
        f.list.add_text("NUOVA" + std::to_string(i));
        f.list.add_text("");
        f.list.add_text(std::to_string(10 * i));
        f.list.add_text("PA");
    }
    f.list.add_row({"ULTIMA", "y", "99"});  // a short row: the missing cell shows blank
    ASSERT_EQ(f.list.row_count(), 4u);
    EXPECT_EQ(f.list.row(1).size(), 4u);
    EXPECT_EQ(f.list.row(1)[0], "NUOVA2");
    EXPECT_EQ(f.list.row(1)[1], "");
    EXPECT_EQ(f.list.row(2).back(), "PA");
    EXPECT_EQ(f.list.row(3).size(), 3u);
    f.list.reorder({3, 2, 1, 0});
    EXPECT_EQ(f.list.row(0)[0], "ULTIMA");
    EXPECT_EQ(f.list.row(3)[2], "10");
    EXPECT_EQ(f.row(1), "ULTIMA │   99│    │           ");
    EXPECT_EQ(f.row(2), "NUOVA3 │   30│ PA │           ");
}

}  // namespace
}  // namespace qira::dialog
