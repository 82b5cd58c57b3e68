// End-to-end: kitdemo on the real terminal back end inside a private tmux
// server, driven by real keys and a real SGR mouse click.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::framework {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;
using testsupport::WorkFolder;

TEST(KitDemoTmux, PickListFieldsAndMouseOnARealTerminal) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path demo = fs::path(QIRA_BIN_DIR) / "kitdemo";
    ASSERT_TRUE(fs::exists(demo)) << "build the kitdemo target first: " << demo;

    WorkFolder work;
    fs::create_directories("root/C/QIRA");
    TmuxSession session("kitdemo", "demo");
    ASSERT_TRUE(session.start(100, 30, {demo.string()},
                              {"-c", work.path().string(), "-e", "QIRA_ROOT=" + (work.path() / "root").string()}));
    ASSERT_TRUE(session.shows("Prodotto")) << session.screen();
    EXPECT_TRUE(session.shows("Arance tarocco"));

    session.keys({"Down", "Enter"});  // the second product
    ASSERT_TRUE(session.shows("Quantita'")) << session.screen();
    session.keys({"1", "2", ".", "5", "Enter"});  // to the note field
    ASSERT_TRUE(session.shows("12.5")) << session.screen();
    // A left click on the quantity field (row 12, column 26) moves back to it;
    // the 7 then overwrites its first digit.
    session.click(12, 26);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    session.keys({"7", "Enter", "o", "k", "Enter"});
    ASSERT_TRUE(session.shows("Salvato: 72.5 ok")) << session.screen();

    EXPECT_EQ(WorkFolder::read("KITDEMO.TXT"), "scelta=Arance tarocco\nquantita=72.5\nnota=ok\n");
    std::string pane = session.screen();
    EXPECT_NE(pane.find("Prova del kit  [ Azienda: DAT ]"), std::string::npos) << pane;
    session.keys({"Enter"});
}

}  // namespace
}  // namespace qira::framework
