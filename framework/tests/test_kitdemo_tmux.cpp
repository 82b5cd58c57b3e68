// End-to-end: kitdemo on the real terminal back end inside a private tmux
// server, driven by real keys and a real SGR mouse click.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/process.h"
#include "work_folder.h"

namespace qira::framework {
namespace {

namespace fs = std::filesystem;
using testing_support::WorkFolder;

class TmuxSession {
public:
    explicit TmuxSession(fs::path work) : work_(std::move(work)) {}
    ~TmuxSession() { tmux({"kill-server"}); }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    bool tmux(std::vector<std::string> args) const {
        args.insert(args.begin(), {"-L", socket_, "-f", "/dev/null"});  // no user configuration
        process::RunOptions quiet;
        quiet.quiet = true;
        return process::run_and_wait("tmux", args, quiet).ok();
    }
    bool keys(std::vector<std::string> keys) const {
        keys.insert(keys.begin(), {"send-keys", "-t", "demo"});
        return tmux(keys);
    }
    // The pane as text, one line a row.
    std::string screen() const {
        fs::path snap = work_ / "pane.txt";
        tmux({"capture-pane", "-t", "demo", "-b", "snap"});
        tmux({"save-buffer", "-b", "snap", snap.string()});
        return WorkFolder::read(snap);
    }
    // Waits until the pane shows `text`.
    bool shows(const std::string& text) const {
        for (int i = 0; i < 100; ++i) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    std::string socket_ = "qira-kitdemo-" + std::to_string(::getpid());
    fs::path work_;
};

TEST(KitDemoTmux, PickListFieldsAndMouseOnARealTerminal) {
    if (!process::find_program("tmux")) GTEST_SKIP() << "tmux is not installed";
    const fs::path demo = fs::path(QIRA_BIN_DIR) / "kitdemo";
    ASSERT_TRUE(fs::exists(demo)) << "build the kitdemo target first: " << demo;

    WorkFolder work;
    fs::create_directories("root/C/QIRA");
    TmuxSession session(work.path());
    ASSERT_TRUE(session.tmux({"new-session", "-d", "-s", "demo", "-x", "100", "-y", "30", "-c",
                              work.path().string(), "-e", "QIRA_ROOT=" + (work.path() / "root").string(),
                              demo.string()}));
    ASSERT_TRUE(session.shows("Prodotto")) << session.screen();
    EXPECT_TRUE(session.shows("Arance tarocco"));

    session.keys({"Down", "Enter"});  // the second product
    ASSERT_TRUE(session.shows("Quantita'")) << session.screen();
    session.keys({"1", "2", ".", "5", "Enter"});  // to the note field
    ASSERT_TRUE(session.shows("12.5")) << session.screen();
    // A left click on the quantity field (row 12, column 26) moves back to it;
    // the 7 then overwrites its first digit.
    session.keys({"-l", "\x1b[<0;26;12M\x1b[<0;26;12m"});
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
