// End-to-end: ruledesk on a real terminal inside a private tmux server: a
// code added with its lists, a wrong entry refused, the same code refused on
// a new record, an entry inserted and deleted, the code list and the
// explanation in the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"
#include "testsupport/work_folder.h"

namespace qira::ruledesk {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;
using testsupport::WorkAndRoot;

void enters(const TmuxSession& s, int n) {
    for (int i = 0; i < n; ++i) s.keys_one_by_one({"Enter"}, std::chrono::milliseconds(15));
}

class RuleDeskTmux : public testsupport::ProgramWalk {
protected:
    RuleDeskTmux() : ProgramWalk("ruledesk") {}
};

TEST_F(RuleDeskTmux, CodeAddedDuplicateRefusedListAndExplanation) {
    WorkAndRoot folders("qira-ruledesk");
    TmuxSession s("ruledesk", "codes");
    // The editor shows nothing and ends at once: the explanation stays in LASER.
    ASSERT_TRUE(start(s, folders, 120, 50, {"-e", "VISUAL=true"}));
    ASSERT_TRUE(s.shows("Codice: ")) << s.screen();

    // Record 1: code L, CONFEZIONAMENTO, required 12 and 15; 50 is refused.
    s.keys_one_by_one({"Enter", "L", "Enter"});
    s.type("CONFEZIONAMENTO");
    s.keys_one_by_one({"Enter", "1", "2", "Enter", "1", "5", "Enter", "5", "0", "Enter"});
    ASSERT_TRUE(s.shows("15    Descrizione categoria dell'olio")) << s.screen();
    EXPECT_EQ(s.row(14).find("50"), std::string::npos) << s.row(14);
    // F3 inserts a blank entry before 15 (now entry 3 is 15), F2 takes it away again.
    s.keys_one_by_one({"Up", "F3"});
    ASSERT_TRUE(s.shows("15    Descrizione")) << s.screen();
    EXPECT_NE(s.row(14).find("15    Descrizione"), std::string::npos) << s.row(14);
    s.keys_one_by_one({"F2"});
    // Entry 2 holds 15 again and is being edited (its places still dotted).
    ASSERT_TRUE(s.shows("15\u00b7\u00b7\u00b7 Descrizione", "15    Descrizione")) << s.screen();
    EXPECT_NE(s.row(13).find("Descrizione"), std::string::npos) << s.row(13);
    enters(s, 29 + 30);
    ASSERT_TRUE(s.shows("[   1]")) << s.screen();
    const std::string first = WorkAndRoot::read("CODOPE.DAT");
    ASSERT_EQ(first.size(), 500u);
    EXPECT_EQ(first.substr(0, 20), "1    L    12   15   ");
    EXPECT_EQ(first.substr(310, 15), "CONFEZIONAMENTO");
    EXPECT_EQ(first.substr(498), "\r\n");

    // Record 2 with the code L again: refused with the record that holds it.
    s.keys_one_by_one({"Enter", "L", "Enter"});
    ASSERT_TRUE(s.shows("Codice gia' presente nel record 1")) << s.screen();
    s.keys_one_by_one({"Enter", "BSpace", "S", "1", "Enter", "Enter", "2", "4", "Enter"});
    enters(s, 29 + 30);
    ASSERT_TRUE(s.shows("[   2]")) << s.screen();
    const std::string both = WorkAndRoot::read("CODOPE.DAT");
    ASSERT_EQ(both.size(), 1000u);
    EXPECT_EQ(both.substr(0, 5), "2    ");
    EXPECT_EQ(both.substr(500, 15), "     S1   24   ");

    // F9 lists the codes sorted; the chosen one is shown; F9 on its code
    // writes the explanation.
    s.keys_one_by_one({"F9"});
    ASSERT_TRUE(s.shows("CODOP")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Codice:    1")) << s.screen();
    s.keys_one_by_one({"F9"});
    ASSERT_TRUE(testsupport::wait_for_file("LASER"));
    const std::string laser = WorkAndRoot::read("LASER");
    EXPECT_EQ(laser.rfind("Codice Operazione: L", 0), 0u) << laser;
    EXPECT_NE(laser.find("12 Identificativo recipiente di stoccaggio"), std::string::npos) << laser;

    s.keys_one_by_one({"Escape", "Escape"});
    s.wait_for_exit_to_main_menu();
}

TEST(RuledeskUsage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "ruledesk").string(), {"oilbook15", "X"});
}

}  // namespace
}  // namespace qira::ruledesk
