// End to end: the console_fixture program on a real terminal emulator
// (tmux, on a private server), driven by send-keys and read by
// capture-pane.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "testsupport/tmux.h"

namespace {

using qira::testsupport::TmuxSession;

bool has_word(const std::string& text, const std::string& word) {
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        if (w == word) return true;
    return false;
}

TEST(TerminalEndToEnd, FixtureInTmux) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const char* bin = std::getenv("QIRA_BIN_DIR");
    const std::string fixture = std::string(bin ? bin : QIRA_BIN_DIR) + "/console_fixture";

    TmuxSession tmux("console");
    // The pane stays after the programs end so that their output can be
    // read; once the fixture is done it hands the terminal to stty.
    tmux.tmux({"start-server", ";", "set-option", "-g", "remain-on-exit", "on", ";",
               "new-session", "-d", "-x", "80", "-y", "24", "-s", "t",
               fixture, "--then", "stty", "-a"});

    const std::string box = tmux.wait_for("┌────────────────────┐");
    EXPECT_NE(box.find("│ Prova console é    │"), std::string::npos) << box;
    EXPECT_NE(box.find("└────────────────────┘"), std::string::npos) << box;

    tmux.keys({"F5"});
    tmux.wait_for("Evento 1: F5");
    tmux.type("\x1b[<0;20;10m");
    tmux.wait_for("Evento 2: Click 10,20 b1");
    tmux.keys({"M-x"});
    tmux.wait_for("Evento 3: Alt+Char x");

    tmux.keys({"Escape"});
    // stty runs on the main screen, with the terminal as it was before.
    const std::string after = tmux.wait_for("icanon");
    EXPECT_EQ(after.find("Prova console"), std::string::npos) << after;
    EXPECT_TRUE(has_word(after, "icanon")) << after;
    EXPECT_TRUE(has_word(after, "echo")) << after;
    EXPECT_TRUE(has_word(after, "isig")) << after;
}

}  // namespace
