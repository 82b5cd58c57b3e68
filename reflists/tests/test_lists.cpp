// The lists on a scripted console: what each pick returns and leaves in the
// program's state.
#include <gtest/gtest.h>

#include "framework/windows.h"
#include "list_fixture.h"

namespace qira::reflists {
namespace {

using console::Key;

// Takes the events by value, so the caller's script stays unchanged and calls can be nested.
std::vector<console::Event> then(std::vector<console::Event> events, console::Event last) {
    events.push_back(last);
    return events;
}

TEST(CountryLists, TypeAheadFindsItaliaAndTheCallerReadsItsCode) {
    ListFixture f(then(typed("ita"), enter()));
    const int chosen = RIC_NAZ(*f.state);
    EXPECT_EQ(f.state->pick_result, chosen);
    // Stops the test on -1, which the cast below would turn into a huge index.
    ASSERT_GE(chosen, 1);
    const std::string& row = f.state->country_table.at(static_cast<size_t>(chosen));
    EXPECT_TRUE(row.starts_with("ITALIA ")) << row;
    // The name fills characters 0 to 42, so the code starts at offset 43.
    EXPECT_EQ(row.substr(43), "IT");
    // The title sits in the top line, SIGLA over the codes.
    const console::CellBlock& opened = f.backend->frames().at(0).cells;
    // Cell blocks count from 0, unlike the buffer's rows and columns, so row 0 is the top line of
    // the screen.
    std::string top;
    for (int c = 0; c < 50; ++c) top += static_cast<char>(opened.at(0, c).ch);
    EXPECT_NE(top.find("NAZIONE                               SIGLA  "), std::string::npos) << top;
}

// Enter takes the first row shown. The result is still 196, the row's place in the unsorted table,
// and that is what makes reading the table back with it work.
TEST(CountryLists, SortedInByteOrderSoStatelessComesFirst) {
    ListFixture f({enter()});
    const int chosen = RIC_PAE(*f.state);
    EXPECT_EQ(chosen, 196);
    EXPECT_EQ(f.state->country_table.at(196).substr(95), "0999");
}

TEST(CountryLists, EscLeavesNoChoiceAndTheTableFilled) {
    ListFixture f({esc()});
    f.state->screen.window.close_box = 1;
    EXPECT_EQ(RIC_PAE(*f.state), -1);
    EXPECT_EQ(f.state->pick_result, -1);
    // 196 countries and the empty slot 0.
    EXPECT_EQ(f.state->country_table.size(), 197u);
    EXPECT_EQ(f.state->screen.window.close_box, 1) << "the close box keeps the program's value";
}

TEST(OperationCodeList, HeadingIsChosenLikeAnyRow) {
    ListFixture f({enter()});
    EXPECT_EQ(XCAUSA(*f.state), 1);
    EXPECT_EQ(f.state->search_result, 1);
    EXPECT_EQ(f.state->pick_table.at(1).substr(0, 3), "...");
    // Bar in its colour on the first row, the rest in the text colour.
    const console::CellBlock& opened = f.backend->frames().at(0).cells;
    // Counting from 0, cell (1, 1) is the first one inside the frame, on the bar; (2, 1) is the
    // row below it.
    EXPECT_EQ(opened.at(1, 1).attr, 0xCF);
    EXPECT_EQ(opened.at(2, 1).attr, 0xF0);
}

// The first pick leaves 102 in both results, so the -1 found after Esc must have been written by
// the second call.
TEST(OperationCodeList, UnsortedTypeAheadReachesACodeAndEscClearsBothResults) {
    ListFixture f(then(typed("T28"), enter()));
    EXPECT_EQ(XCAUSA(*f.state), 102);
    EXPECT_EQ(f.state->pick_table.at(102).substr(0, 3), "T28");

    f.backend->push(esc());
    EXPECT_EQ(XCAUSA(*f.state), -1);
    EXPECT_EQ(f.state->pick_result, -1);
    EXPECT_EQ(f.state->search_result, -1);
}

TEST(OperationCodeList, CodeTableFilledWithoutAWindow) {
    ListFixture f;
    ELECAUS(*f.state);
    // The code table skips the group headings, so its indexes are not those of the list: T28 is
    // row 102 there but 100 here, after two headings. A row returned by XCAUSA must not be used as
    // an index into this table.
    EXPECT_EQ(f.state->operation_codes[100], "T28");
    EXPECT_TRUE(f.backend->frames().empty());
}

TEST(OriginLists, ShownInTableOrder) {
    ListFixture f({key(Key::End), enter()});
    EXPECT_EQ(RIC_ORIG(*f.state), 14);
    EXPECT_TRUE(f.state->pick_table.at(14).starts_with("14 DOE  "));

    // "24" reaches the first designation: the 23 origins come first.
    f.backend->push(then(typed("24"), enter()));
    EXPECT_EQ(XRICSPE(*f.state), 24);
    // The second list has replaced the 15 entries of the first with its own 111 rows and slot 0.
    EXPECT_EQ(f.state->pick_table.size(), 112u);
}

TEST(ReminderWindows, LeaveTheWindowOpenWithItsRows) {
    ListFixture f;
    // Taken before the window opens, to compare with the screen once it is closed.
    const console::CellBlock before = f.buffer().save();
    XORIG(*f.state);
    ASSERT_TRUE(f.state->screen.window_handle.held());
    EXPECT_EQ(f.text_at(33, 2, 14), "1  ITA  Italia");
    EXPECT_EQ(f.buffer().get(33, 2).attr, 0xB0);
    EXPECT_EQ(f.text_at(43, 2, 118),
              "11 OSP  Olio (extra) vergine ott nell'Unione (o Stato membro) da olive racc nell'Unione "
              "(o Stato membro o paese terzo)");
    EXPECT_EQ(f.text_at(46, 2, 24), "14 DOE  DOP/IGP (Estero)");
    EXPECT_NE(f.text_at(32, 1, 120).find("ORIGINE MACROAREA"), std::string::npos);

    // The handle is moved out of the state, since closing the window uses up the screen it saved.
    framework::FINCHIU(f.buffer(), std::move(f.state->screen.window_handle));
    EXPECT_EQ(f.buffer().save().cells, before.cells);
}

TEST(ReminderWindows, SecondCallStacksAnotherSavedScreen) {
    ListFixture f;
    XOSPE(*f.state);
    EXPECT_EQ(f.text_at(20, 37, 14), "1   I   Italia");
    EXPECT_EQ(f.text_at(27, 37, 24), "8   IBE Penisola Iberica");
    EXPECT_EQ(f.text_at(42, 37, 13), "23  ALT Altro");
    // Saved with the first window open, since that is the screen the second one must bring back.
    const console::CellBlock first_open = f.buffer().save();

    XORIG(*f.state);
    // XORIG has put its own handle in the shared field, so this closes the second window and not
    // the first.
    framework::FINCHIU(f.buffer(), std::move(f.state->screen.window_handle));
    EXPECT_EQ(f.buffer().save().cells, first_open.cells) << "closing the second shows the first again";
}

}  // namespace
}  // namespace qira::reflists
