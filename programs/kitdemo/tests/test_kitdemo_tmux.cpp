// End-to-end: kitdemo on the real terminal back end inside a private tmux
// server, driven by real keys (and a real SGR mouse click it passes over).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"
#include "testsupport/work_folder.h"

namespace qira::kitdemo {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;
using testsupport::WorkAndRoot;

class KitDemoTmux : public testsupport::ProgramWalk {
protected:
    KitDemoTmux() : ProgramWalk("kitdemo") {}
};

TEST_F(KitDemoTmux, NoticeAndFieldInAScratchFolderOfItsOwn) {
    WorkAndRoot folders("qira-kitdemo");
    const fs::path scratch = folders.work() / "prova";
    TmuxSession session("kitdemo", "demo");
    ASSERT_TRUE(start_with(session, folders, 100, 30, {program().string(), scratch.string()}));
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

    EXPECT_EQ(WorkAndRoot::read("prova/KITDEMO.TXT"), "nota=olio nuovo\n");
    // The files every program opens at start went into the scratch folder.
    EXPECT_TRUE(fs::exists(scratch / "DATA.DAT"));
    EXPECT_FALSE(fs::exists(folders.work() / "DATA.DAT"));
}

TEST(KitDemo, AnswersHelpAndWrongArguments) {
    testsupport::expect_usage_answers((fs::path(QIRA_BIN_DIR) / "kitdemo").string(), {"uno", "due"});
}

}  // namespace
}  // namespace qira::kitdemo
