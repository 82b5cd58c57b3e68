// End-to-end: citrustools on the real terminal back end inside a private
// tmux server, reached from ZAVEZA's menu as a user would and handing back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "programs/ZAVEZA/tests/zaveza_fixture.h"
#include "testsupport/tmux.h"

namespace qira::citrustools {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;
using zaveza::testing::CitrusFolder;

std::string title_when_shown(const TmuxSession& session, const std::string& part) {
    std::string title;
    for (int i = 0; i < 200; ++i) {
        title = session.pane("#{pane_title}");
        if (title.find(part) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return title;
}

// ZAVEZA's archives menu, "Cestelli": the crate types window of
// citrustools in the same process; a new type takes the next code, and ESC
// brings ZAVEZA's menu back.
TEST(CitrustoolsTmux, CrateTypesFromZavezaAndBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    CitrusFolder folder("citrustools-tmux-crates");
    TmuxSession session("citrustools-crates");
    ASSERT_TRUE(session.start(130, 50, {(fs::path(QIRA_BIN_DIR) / "ZAVEZA").string()},
                              {"-c", folder.work().string(), "-e", "QIRA_ROOT=" + folder.root().string(), "-e",
                               "QIRA_BIN_DIR=" + std::string(QIRA_BIN_DIR)}));
    session.wait_for("Conferimenti");
    const std::string pid = session.pane("#{pane_pid}");
    session.keys({"a"});
    session.wait_for("Cestelli");
    session.keys({"c"});
    const std::string seen = session.wait_for("CESTELLI");
    EXPECT_NE(title_when_shown(session, ".UT ZAVEZA.").find(".UT ZAVEZA. <Campagna 2425>"), std::string::npos);
    EXPECT_NE(session.row(12).find("Codice     : "), std::string::npos) << seen;
    EXPECT_NE(session.row(12).find("[    1]"), std::string::npos) << seen;
    EXPECT_EQ(session.row(1).substr(0, 11), "24-001-2-0 ") << seen;
    EXPECT_EQ(session.pane("#{pane_pid}"), pid);

    session.keys_one_by_one({"Enter", "B", "I", "N", "S", "Enter", "5", "Enter", "2", "0", "Enter"});
    session.wait_for("[    2]");
    const std::string cestel = testsupport::read_file(folder.work() / "CESTEL.001");
    ASSERT_EQ(cestel.size(), 400u);
    EXPECT_EQ(cestel.substr(200, 46), archives::fit("BINS", 30) + archives::fit("5", 10) + archives::fit("20", 6));
    EXPECT_EQ(cestel.substr(398, 2), "\r\n");
    EXPECT_EQ(testsupport::read_file(folder.work() / "INDAGR24.001").substr(5, 5), archives::fit("2", 5));

    // Code 4 is beyond the next new one: nothing opens.
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "4", "Enter"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(testsupport::read_file(folder.work() / "CESTEL.001").size(), 400u);

    session.keys({"Escape"});
    session.wait_for("Conferimenti", "CESTELLI");
    EXPECT_EQ(session.pane("#{pane_pid}"), pid);
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// The parameters write only the field whose text was changed, and ESC
// hands back to ZAVEZA's menu.
TEST(CitrustoolsTmux, ParametersWriteOnlyWhatChanged) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    CitrusFolder folder("citrustools-tmux-parameters");
    const std::string before = testsupport::read_file(folder.work() / "INDFAT24.001");
    TmuxSession session("citrustools-parameters");
    ASSERT_TRUE(session.start(130, 50, {(fs::path(QIRA_BIN_DIR) / "citrustools").string(), "24", "001", "4", "0"},
                              {"-c", folder.work().string(), "-e", "QIRA_ROOT=" + folder.root().string(), "-e",
                               "QIRA_BIN_DIR=" + std::string(QIRA_BIN_DIR)}));
    const std::string seen = session.wait_for("Bollette di Carico");
    EXPECT_NE(session.row(15).find("Commercio:    57"), std::string::npos) << seen;
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "0", "Enter", "Enter", "Enter",
                             "Enter", "Enter"});
    for (int i = 0; i < 200 && testsupport::read_file(folder.work() / "INDFAT24.001") == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string after = testsupport::read_file(folder.work() / "INDFAT24.001");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(82, 5), archives::fit("0", 5));
    EXPECT_EQ(after.substr(0, 82) + after.substr(87), before.substr(0, 82) + before.substr(87));
    session.keys({"Escape"});
    session.wait_for("Conferimenti");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

}  // namespace
}  // namespace qira::citrustools
