// The till run headless on a scripted console: a sale the stock does not
// cover, and the receipt started again with F9 on the movement prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/tilldesk/tests/till_fixture.h"
#include "programs/tilldesk/tilldesk.h"
#include "testsupport/scripted_console.h"

namespace qira::tilldesk::testing {
namespace {

using console::Event;
using console::Key;
using testsupport::operator+;

// Turns keys into events in the order given, to be joined with typed text by operator+.
std::vector<Event> keys(std::initializer_list<Key> list) {
    std::vector<Event> events;
    for (Key k : list) events.push_back(Event::key_event(k));
    return events;
}

struct TillRun {
    // Kept as a member because run() returns a reference into it. The reference is good while this
    // TillRun lives and until the next run(), which replaces the console.
    std::unique_ptr<testsupport::ScriptedConsole> screen;
    console::ScriptedBackend& run(std::vector<Event> events) {
        testsupport::EnvVar no_main_menu("QIRA_BIN_DIR", nullptr);
        screen = std::make_unique<testsupport::ScriptedConsole>(std::move(events), 50, 130);
        TillDesk(*screen->console, {}).run();
        return *screen->backend;
    }
};

TEST(TillProgram, SaleBeyondTheStockIsRefusedWhenTheSettingSaysSo) {
    archives::Param settings;
    settings.par_unload_zero_stock = "N";
    // One piece of Pane is loaded and none of Olio, so a single run meets both outcomes.
    TillFolder folders("tilldesk-stock", {{"Pane", 2, 4, 1}, {"Olio", 10, 22, 0}}, settings);
    TillRun till;
    // Article 2 has no stock: refused, nothing written; article 1 has one.
    console::ScriptedBackend& shown = till.run(keys({Key::Enter}) + testsupport::typed("2") + keys({Key::Enter}) +
                                               keys({Key::Enter}) + testsupport::typed("1") + keys({Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(shown, "Quantita' oltre la giacenza"));
    const std::string movements = testsupport::read_file("MOVBAN25.001");
    // One record is 100 bytes: the refused sale left no record and used up no number.
    ASSERT_EQ(movements.size(), 100u);
    // The article number follows the six characters of the date.
    EXPECT_EQ(movements.substr(6, 5), "1    ");
    // Ten blanks mean the unloaded quantity of article 2 was never written, not even as 0.
    EXPECT_EQ(unloaded(2), std::string(10, ' '));
    EXPECT_EQ(unloaded(1), "1         ");
}

TEST(TillProgram, F9OnThePromptStartsTheReceiptAgain) {
    TillFolder folders("tilldesk-receipt", {{"Pane", 2, 4, 10}});
    TillRun till;
    console::ScriptedBackend& shown =
        till.run(keys({Key::Enter}) + testsupport::typed("1") + keys({Key::Enter, Key::F9}));
    // 2.00 at 4 % VAT is 2.08. F9 has already cleared it when the run ends, so the search covers
    // everything shown on row 47, while the next check reads the final screen.
    EXPECT_TRUE(testsupport::ever_shown(shown, "TOTALE SCONTRINO Euro        2.08", 47));
    EXPECT_NE(shown.row_text(47).find("TOTALE SCONTRINO Euro        0.00"), std::string::npos) << shown.row_text(47);
}

}  // namespace
}  // namespace qira::tilldesk::testing
