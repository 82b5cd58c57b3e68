/*
 * Checks how the legend of function keys is parsed from a tag string and drawn either as a side
 * panel or as a bottom bar. The fixture puts a tag string in the shared ScreenState; TAGFU turns
 * it into captions, and FUNK draws the layout chosen in legend_layout. The tests compare regions
 * with stored golden screens and also check single cells, so a failure points at a particular
 * label or border.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/legend.h"
#include "golden_screen.h"
#include "platform/console/scripted_backend.h"

namespace qira::framework {
namespace {

// The tag string of the document program's line entry.
const std::string kLineTags =
    "1          |2Annul Riga|3Inser Riga|4Arrotondam|5-Quantita'|6          |7Ric Assemb|"
    "8Qta' Cist |9Fine Docum|.          |:          |,Pag|+Rig|* Quantita'                 ";

// The script is empty because drawing the legend waits for no key. The state refers to the
// console, so the console is created first and, being declared first, is destroyed last.
struct LegendFixture {
    std::unique_ptr<console::Console> console;
    std::unique_ptr<ScreenState> state;

    LegendFixture(int rows, int cols) {
        console = std::make_unique<console::Console>(
            std::make_unique<console::ScriptedBackend>(std::vector<console::Event>{}, rows, cols));
        console->screen().resize(rows, cols);
        state = std::make_unique<ScreenState>(*console);
        state->function_tags = kLineTags;
    }
    console::ScreenBuffer& screen() { return console->screen(); }
};

TEST(Legend, TagStringGivesTheCaptionsOfEachKey) {
    LegendFixture f(25, 80);
    TAGFU(*f.state);
    // A reference, so the checks after the second TAGFU read the new captions.
    const auto& c = f.state->captions;
    EXPECT_EQ(c[1], "          ");
    EXPECT_EQ(c[2], "Annul Riga");
    EXPECT_EQ(c[5], "-Quantita'");
    EXPECT_EQ(c[8], "Qta' Cist ");
    EXPECT_EQ(c[11], "          ");
    EXPECT_EQ(c[13], "Pag");
    EXPECT_EQ(c[14], "Rig");
    EXPECT_EQ(c[10], "");

    // A digit once the caption has started stays in it; the captions are
    // emptied on every parse.
    std::string tags = kLineTags;
    // The leading entries take twelve characters each: the key, ten of caption and a bar. Key 2
    // therefore starts at offset 12 and key 3 at 24, and replacements must keep that length.
    tags.replace(12, 12, "2Listino 2 |");
    tags.replace(24, 12, "3          |");
    f.state->function_tags = tags;
    TAGFU(*f.state);
    EXPECT_EQ(c[2], "Listino 2 ");
    EXPECT_EQ(c[3], "          ");
}

TEST(Legend, SidePanelMatchesItsGoldenScreen) {
    LegendFixture f(50, 120);
    f.state->legend_layout = "1";
    FUNK(*f.state);
    testing::expect_golden(testing::region(f.screen(), 21, 90, 44, 101), "legend_side_panel");
    // F1 has no caption: its label stays dim and nothing is written below it.
    EXPECT_EQ(f.screen().get(24, 91).attr, console::make_attr(5, 9));
    // Index 90 is column 91. Each key takes two rows, label above caption: F1 on 24 and 25, F2 on
    // 26 and 27.
    EXPECT_EQ(f.screen().row_text(25).substr(90, 10), std::string(10, ' '));
    EXPECT_EQ(f.screen().get(26, 91).attr, console::make_attr(14, 9));
    EXPECT_EQ(f.screen().row_text(27).substr(90, 10), "Annul Riga");
}

TEST(Legend, BottomBarMatchesItsGoldenScreen) {
    LegendFixture f(50, 120);
    f.state->legend_layout = "2";
    f.state->screen_rows = 50;
    FUNK(*f.state);
    testing::expect_golden(testing::region(f.screen(), 47, 1, 50, 120), "legend_bottom_bar");
    EXPECT_EQ(f.screen().row_bytes(50).substr(84, 8), "Pag\xBARig\xBA");  // "Rig" under "+ -"
}

TEST(Legend, BottomBarPositionFollowsTheScreenRows) {
    LegendFixture sixty(60, 160);
    sixty.state->legend_layout = "2";
    // With 60 rows the bar's checked lines are 58 and 59, ten lower than on a screen of 50.
    sixty.state->screen_rows = 60;
    VISFUN2(*sixty.state);
    EXPECT_EQ(sixty.screen().get(58, 14).ch, 179);
    EXPECT_EQ(sixty.screen().get(59, 14).ch, 197);
    EXPECT_EQ(sixty.screen().get(58, 150).attr, console::make_attr(7, 8));  // 30 blanks more
    EXPECT_EQ(sixty.screen().get(58, 151).attr, console::Cell{}.attr);

    LegendFixture unset(50, 120);
    unset.state->legend_layout = "2";
    // Here screen_rows keeps its initial value, and the bar must still land on the last rows of
    // this 50-row screen.
    VISFUN2(*unset.state);
    EXPECT_EQ(unset.screen().get(48, 70).ch, 186);
    EXPECT_EQ(unset.screen().get(50, 57).attr, console::make_attr(1, 11));
}

}  // namespace
}  // namespace qira::framework
