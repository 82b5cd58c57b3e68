// End-to-end: kitdemo on the real terminal back end inside a private tmux
// server, driven by real keys (and a real SGR mouse click it passes over).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/tmux.h"
#include "testsupport/usage.h"
#include "testsupport/work_folder.h"

namespace qira::kitdemo {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;
using testsupport::WorkFolder;

TEST(KitDemoTmux, NoticeAndFieldInAScratchFolderOfItsOwn) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path demo = fs::path(QIRA_BIN_DIR) / "kitdemo";
    ASSERT_TRUE(fs::exists(demo)) << "build the kitdemo target first: " << demo;

    WorkFolder work;
    fs::create_directories("root/C/QIRA");
    const fs::path scratch = work.path() / "prova";
    TmuxSession session("kitdemo", "demo");
    ASSERT_TRUE(session.start(100, 30, {demo.string(), scratch.string()},
                              {"-c", work.path().string(), "-e", "QIRA_ROOT=" + (work.path() / "root").string()}));
    ASSERT_TRUE(session.shows("Prova del kit: un tasto per continuare")) << session.screen();
    // A real mouse click is passed over (had it closed the notice, the Enter
    // would leave the field empty); a key closes it.
    session.click(22, 60);
    session.keys({"Enter"});
    ASSERT_TRUE(session.shows("Nota:", "Prova del kit")) << session.screen();
    session.type("olio nuovo");
    session.keys({"Enter"});
    ASSERT_TRUE(session.shows("Nota salvata in KITDEMO.TXT")) << session.screen();
    session.keys({"Enter"});
    session.wait_for_end();

    EXPECT_EQ(WorkFolder::read("prova/KITDEMO.TXT"), "nota=olio nuovo\n");
    // The files every program opens at start went into the scratch folder.
    EXPECT_TRUE(fs::exists(scratch / "DATA.DAT"));
    EXPECT_FALSE(fs::exists(work.path() / "DATA.DAT"));
}

TEST(KitDemo, AnswersHelpAndWrongArguments) {
    testsupport::expect_usage_answers((fs::path(QIRA_BIN_DIR) / "kitdemo").string(), {"uno", "due"});
}

}  // namespace
}  // namespace qira::kitdemo
