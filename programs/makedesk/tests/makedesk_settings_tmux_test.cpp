// End-to-end: the parameters (F5) and the article check (F4). ESC on the
// fourth parameter keeps the settings record as it was; a full pass writes
// the five codes and nothing else of the record. The check's report goes
// to the editor (a stand-in that copies it).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "programs/makedesk/tests/mill.h"
#include "testsupport/tmux.h"

namespace qira::makedesk::testing {
namespace {

using testsupport::TmuxSession;
using MakeDeskSettingsTmux = MillWalk;

TEST_F(MakeDeskSettingsTmux, ParametersWriteOnlyTheirFieldsAndTheCheckReachesTheEditor) {
    Mill mill("qira-makedesk-settings");
    mill.store_production(1, bottling(100, "140225"));
    mill.setting([](Param& s) { s.par_0 = "L"; });
    const std::string before = mill.bytes(Param_slot, 1);
    const fs::path editor = mill.work().parent_path() / "editor";
    testsupport::write_file(editor, "#!/bin/sh\ncp \"$1\" SHOWN.TXT\n");
    fs::permissions(editor, fs::perms::owner_all);

    TmuxSession s("makedesk-settings", "set");
    ASSERT_TRUE(open(mill, s, {"VISUAL=" + editor.string()}));

    // F5: the virgin-oil code 5 and ESC on the fourth: nothing written.
    s.keys_one_by_one({"F5"});
    ASSERT_TRUE(s.shows("Articolo 1 Lt DEROR RAFF")) << s.screen();
    ASSERT_TRUE(s.shows("OLIO EVO 1L")) << s.screen();  // the extra-virgin code 6 as set
    s.keys_one_by_one({"5", "Enter", "Enter", "Enter", "Escape"});
    ASSERT_TRUE(s.shows("Crea MovMa", "PARAMETRI CREAZIONE")) << s.screen();
    EXPECT_EQ(mill.bytes(Param_slot, 1), before);
    // A full pass: the five codes, and byte 0 as it was ("E" held in memory only).
    s.keys_one_by_one({"F5"});
    ASSERT_TRUE(s.shows("Articolo 1 Lt DEROR RAFF")) << s.screen();
    s.keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(s.shows("Crea MovMa", "PARAMETRI CREAZIONE")) << s.screen();
    const std::string after = mill.bytes(Param_slot, 1);
    EXPECT_EQ(after.substr(165, 4), "5   ");
    EXPECT_EQ(after.substr(161, 4), "6   ");
    EXPECT_EQ(after.substr(0, 1), "L");
    EXPECT_EQ(after.substr(0, 161), before.substr(0, 161));
    EXPECT_EQ(after.substr(169, 112), before.substr(169, 112));

    // F4 on the capsule film: the report in the editor.
    s.keys_one_by_one({"F4"});
    ASSERT_TRUE(s.shows("CONTROLLO ARTICOLO")) << s.screen();
    s.keys_one_by_one({"7", "Enter"});
    ASSERT_TRUE(s.shows("FILM CAPSULA")) << s.screen();
    s.keys_one_by_one({"BSpace", "S", "Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(mill.work() / "SHOWN.TXT")) << s.screen();
    const std::string report = testsupport::read_file(mill.work() / "SHOWN.TXT");
    EXPECT_NE(report.find("Movimenti Produzione Articolo:  7 FILM CAPSULA"), std::string::npos) << report;
    EXPECT_NE(report.find("|   5|OLIO EVO 0.75L                |14/02/25|      100 ||        30.00   |"),
              std::string::npos)
        << report;
    ASSERT_TRUE(s.shows("Crea MovMa")) << s.screen();
    s.keys_one_by_one({"Escape"});
}

}  // namespace
}  // namespace qira::makedesk::testing
