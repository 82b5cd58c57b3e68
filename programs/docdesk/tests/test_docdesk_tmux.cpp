// End-to-end: docdesk on the real terminal inside a private tmux server, in
// a working folder made by the test, driven by real keys.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/tmux_desk.h"
#include "testsupport/tmux.h"
#include "testsupport/usage.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

using DocdeskTmux = desk_testing::DeskWalk;

// The steps build on one another: the next key is sent only after the screen it needs has
// appeared, so a missing screen stops the test there instead of sending keys to the wrong prompt.
TEST_F(DocdeskTmux, SelectionDisplayPagingAndExitOnARealTerminal) {
    desk_testing::DocdeskFolder folder("docdesk-tmux");
    desk_testing::company_with_documents(folder, 3);
    TmuxSession session("docdesk", "desk");
    ASSERT_TRUE(open_desk(session, folder));
    // Without this option tmux closes the pane when its program ends, and `pane_dead` could no
    // longer be read. It has to be set before the last Escape.
    session.tmux({"set-option", "-w", "-t", "desk", "remain-on-exit", "on"});
    EXPECT_TRUE(session.shows("F3 Modif Data"));
    EXPECT_TRUE(session.shows("Quantita'│ Descrizione"));
    // Searching backwards from position 0 matches only at the start, so the rest of the title is
    // left free.
    EXPECT_EQ(session.pane("#{pane_title}").rfind(":: Olvenio W 3.14 :: 15/03/25   [ Azienda: 001  Oleificio Demo ]", 0),
              0u)
        << session.pane("#{pane_title}");

    session.keys({"2", "Enter"});
    ASSERT_TRUE(session.shows("F2 Stampa Doc")) << session.screen();
    std::string shown = session.screen();
    EXPECT_NE(shown.find("  102/"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Rossi Mario"), std::string::npos) << shown;
    EXPECT_NE(shown.find("217.30"), std::string::npos) << shown;

    session.keys({"PageDown"});
    ASSERT_TRUE(session.shows("  103/")) << session.screen();
    session.keys({"Escape"});
    ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();

    // Leaving ends the program (the main menu, when installed, takes over).
    session.keys({"Escape"});
    if (!fs::exists(fs::path(QIRA_BIN_DIR) / "mainhub")) {
        bool ended = false;
        // Polls up to 100 times at 50 ms, about five seconds in all, because the program ends some
        // time after the key is sent.
        for (int i = 0; i < 100 && !ended; ++i) {
            ended = session.pane("#{pane_dead}") == "1";
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(ended) << session.screen();
    }
}

TEST(DocdeskProgram, AnswersHelpAndWrongArguments) {
    // The option given here is one that docdesk must refuse.
    testsupport::expect_usage_answers((fs::path(QIRA_BIN_DIR) / "docdesk").string(), {"--numero=3"});
}

}  // namespace
}  // namespace qira::documents
