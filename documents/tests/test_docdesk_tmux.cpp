// End-to-end: docdesk on the real terminal inside a private tmux server, in
// a working folder made by the test, driven by real keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "documents/tests/docdesk_fixture.h"
#include "platform/process/process.h"

// Drives the docdesk binary inside a detached tmux session, types keys into it and reads the drawn
// pane back as text. TmuxSession holds a server on a socket of its own, and both of its readers
// pass tmux output through files in the work folder. The test builds the folder before the
// session, so on leaving the server is killed before the folder object is destroyed. The program
// redraws in its own time, so after sending keys the test polls for a text or state that proves
// the new page is there.
extern char** environ;

namespace qira::documents {
namespace {

namespace fs = std::filesystem;

class TmuxSession {
public:
    explicit TmuxSession(fs::path work) : work_(std::move(work)) {}
    // Killing the server also ends a docdesk still running in the pane, so an ASSERT that returns
    // early leaves no session behind.
    ~TmuxSession() { tmux({"kill-server"}); }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // The socket option goes in front because tmux reads its global options before the command
    // name. True means that tmux ran and reported success.
    bool tmux(std::vector<std::string> args) const {
        args.insert(args.begin(), {"-L", socket_});
        process::RunOptions quiet;
        quiet.quiet = true;
        return process::run_and_wait("tmux", args, quiet).ok();
    }
    bool keys(std::vector<std::string> keys) const {
        keys.insert(keys.begin(), {"send-keys", "-t", "desk"});
        return tmux(keys);
    }
    // The pane goes into a named tmux buffer, then to a file, then into the string with its line
    // breaks kept. A file that cannot be opened gives an empty string, which shows() takes as "not
    // there yet".
    std::string screen() const {
        fs::path snap = work_ / "pane.txt";
        tmux({"capture-pane", "-t", "desk", "-b", "snap"});
        tmux({"save-buffer", "-b", "snap", snap.string()});
        std::ifstream in(snap, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Up to 100 looks with 50 ms between them: a missing text costs at least five seconds, a
    // present one returns at once.
    bool shows(const std::string& text) const {
        for (int i = 0; i < 100; ++i) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // A pane variable (#{pane_title}, #{pane_dead}) as tmux prints it; the
    // process layer keeps no output, so tmux is started here with its
    // standard output on a file.
    std::string pane(const std::string& format) const {
        fs::path out = work_ / "format.txt";
        std::vector<std::string> args{"tmux", "-L", socket_, "display-message", "-p", "-t", "desk", format};
        // These pointers lead into the strings of args, so args must stay unchanged until the
        // spawn; posix_spawnp needs the closing null.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is standard output. Truncating keeps the tail of a longer earlier answer
        // out of this one.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        // The wait comes before the read, since the file is complete only once tmux has ended.
        if (posix_spawnp(&pid, "tmux", &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, nullptr, 0);
        posix_spawn_file_actions_destroy(&actions);
        std::ifstream in(out);
        std::string line;
        std::getline(in, line);
        return line;
    }

private:
    // The process id keeps test runs side by side, and the user's own tmux server, apart.
    std::string socket_ = "qira-docdesk-" + std::to_string(::getpid());
    fs::path work_;
};

TEST(DocdeskTmux, SelectionDisplayPagingAndExitOnARealTerminal) {
    if (!process::find_program("tmux")) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "docdesk";
    ASSERT_TRUE(fs::exists(program)) << "build the docdesk target first: " << program;

    desk_testing::DocdeskFolder folder("docdesk-tmux");
    desk_testing::company_with_documents(folder, 3);
    TmuxSession session(folder.work());
    ASSERT_TRUE(session.tmux({"new-session", "-d", "-s", "desk", "-x", "132", "-y", "52", "-c",
                              folder.work().string(), "-e", "QIRA_ROOT=" + folder.root().string(),
                              program.string()}));
    // Without this the pane would vanish with the program, and pane_dead could not be asked for at
    // the end.
    session.tmux({"set-option", "-w", "-t", "desk", "remain-on-exit", "on"});
    ASSERT_TRUE(session.shows("Ultimo Doc")) << session.screen();
    EXPECT_TRUE(session.shows("F3 Modif Data"));
    EXPECT_TRUE(session.shows("Quantita'│ Descrizione"));
    // rfind from position 0 can match only at the start, so the title may go on after this text.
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
        for (int i = 0; i < 100 && !ended; ++i) {
            ended = session.pane("#{pane_dead}") == "1";
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(ended) << session.screen();
    }
}

}  // namespace
}  // namespace qira::documents
