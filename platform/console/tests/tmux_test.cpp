// End to end: the console_fixture program on a real terminal emulator
// (tmux, on a private server), driven by send-keys and read by
// capture-pane.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Runs a program from an argument vector; its standard output. A command
// that starts the tmux server must not have it captured: the server keeps
// the pipe open and the read would never end.
std::string run(const std::vector<std::string>& args, bool capture) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(capture ? out[1] : null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::unsetenv("TMUX");  // the tests may themselves run inside tmux
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

class TmuxSession {
public:
    TmuxSession() : socket_("qira-console-" + std::to_string(::getpid())) {}
    ~TmuxSession() { tmux({"kill-server"}); }

    std::string tmux(std::vector<std::string> args, bool capture = false) const {
        args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
        return run(args, capture);
    }
    std::string screen() const { return tmux({"capture-pane", "-p", "-t", "t"}, true); }
    // Polls the pane until it shows the text; the pane as last seen.
    std::string wait_for(const std::string& text) const {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string seen;
        while (std::chrono::steady_clock::now() < give_up) {
            seen = screen();
            if (seen.find(text) != std::string::npos) return seen;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "never shown: " << text << "\n" << seen;
        return seen;
    }

private:
    std::string socket_;
};

bool has_word(const std::string& text, const std::string& word) {
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        if (w == word) return true;
    return false;
}

TEST(TerminalEndToEnd, FixtureInTmux) {
    if (!on_path("tmux")) GTEST_SKIP() << "tmux is not installed";
    const char* bin = std::getenv("QIRA_BIN_DIR");
    const std::string fixture = std::string(bin ? bin : QIRA_BIN_DIR) + "/console_fixture";

    TmuxSession tmux;
    // The pane stays after the programs end so that their output can be
    // read; once the fixture is done it hands the terminal to stty.
    tmux.tmux({"start-server", ";", "set-option", "-g", "remain-on-exit", "on", ";",
               "new-session", "-d", "-x", "80", "-y", "24", "-s", "t",
               fixture, "--then", "stty", "-a"});

    const std::string box = tmux.wait_for("┌────────────────────┐");
    EXPECT_NE(box.find("│ Prova console é    │"), std::string::npos) << box;
    EXPECT_NE(box.find("└────────────────────┘"), std::string::npos) << box;

    tmux.tmux({"send-keys", "-t", "t", "F5"});
    tmux.wait_for("Evento 1: F5");
    tmux.tmux({"send-keys", "-t", "t", "-l", "\x1b[<0;20;10m"});
    tmux.wait_for("Evento 2: Click 10,20 b1");
    tmux.tmux({"send-keys", "-t", "t", "M-x"});
    tmux.wait_for("Evento 3: Alt+Char x");

    tmux.tmux({"send-keys", "-t", "t", "Escape"});
    // stty runs on the main screen, with the terminal as it was before.
    const std::string after = tmux.wait_for("icanon");
    EXPECT_EQ(after.find("Prova console"), std::string::npos) << after;
    EXPECT_TRUE(has_word(after, "icanon")) << after;
    EXPECT_TRUE(has_word(after, "echo")) << after;
    EXPECT_TRUE(has_word(after, "isig")) << after;
}

}  // namespace
