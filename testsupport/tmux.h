// End-to-end tests run a program on a real terminal emulator: a tmux server
// of the test's own (a private -L socket, no user configuration), driven
// with send-keys and read back with capture-pane. The server is killed when
// the session object goes.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testsupport/frames.h"

extern char** environ;

namespace qira::testsupport {

// Runs a program from an argument vector, with the standard error and (unless
// captured) the standard output on /dev/null. Returns the standard output
// when captured; the exit status goes to *status. A command that starts the
// tmux server must not be captured: the server keeps the pipe open and the
// read would never end.
inline std::string run_program(const std::vector<std::string>& args, bool capture, int* status = nullptr) {
    // The tests may themselves run inside tmux; the programs must not take
    // that server for theirs. The environment is made before the fork so
    // that the child only has to exec.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "TMUX=", 5) != 0) env.push_back(*e);
    env.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(capture ? out[1] : null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execvpe(argv[0], argv.data(), env.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    if (pid > 0) {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    int st = -1;
    if (pid > 0) ::waitpid(pid, &st, 0);
    if (status) *status = st;
    return text;
}

// Whether a program can be found on PATH.
inline bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

class TmuxSession {
public:
    // `name` tells the servers of different tests apart; `target` is the
    // session the keys go to and the pane is read from.
    explicit TmuxSession(const std::string& name, std::string target = "t")
        : socket_("qira-" + name + "-" + std::to_string(::getpid())), target_(std::move(target)) {}
    ~TmuxSession() { tmux({"kill-server"}); }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    static bool available() { return on_path("tmux"); }

    // One tmux command on this server; whether it succeeded.
    bool tmux(std::vector<std::string> args) const {
        int status = -1;
        run_program(with_server(std::move(args)), false, &status);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // One tmux command on this server; what it printed.
    std::string output(std::vector<std::string> args) const {
        return run_program(with_server(std::move(args)), true);
    }

    // Starts the session, `cols` by `rows`, running `command`; `options`
    // go to new-session before it (-c folder, -e NAME=value).
    bool start(int cols, int rows, const std::vector<std::string>& command,
               const std::vector<std::string>& options = {}) const {
        std::vector<std::string> args{"new-session", "-d", "-s", target_, "-x", std::to_string(cols),
                                      "-y", std::to_string(rows)};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), command.begin(), command.end());
        return tmux(args);
    }
    // Keys by tmux's names (Enter, F5, M-x) or as single characters.
    bool keys(std::vector<std::string> keys) const {
        keys.insert(keys.begin(), {"send-keys", "-t", target_});
        return tmux(keys);
    }
    // The keys one at a time with a pause after each, for a program that
    // reads ahead only as far as its field ends.
    void keys_one_by_one(const std::vector<std::string>& keys,
                         std::chrono::milliseconds pause = std::chrono::milliseconds(60)) const {
        for (const std::string& k : keys) {
            tmux({"send-keys", "-t", target_, k});
            std::this_thread::sleep_for(pause);
        }
    }
    // Bytes as they are, for escape sequences the terminal would send.
    bool type(const std::string& bytes) const { return tmux({"send-keys", "-t", target_, "-l", bytes}); }
    // A left click (press and release, SGR mouse) at a 1-based row and column.
    bool click(int row, int col) const {
        const std::string at = std::to_string(col) + ";" + std::to_string(row);
        return type("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
    }

    // The pane as text, one line a row.
    std::string screen() const { return output({"capture-pane", "-p", "-t", target_}); }
    // Polls until the pane shows `text` (and not `gone`); false when it never does.
    // Every screen waited for passes the frame check (frames.h), or the test fails.
    bool shows(const std::string& text, const std::string& gone = {},
               std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        return poll(text, gone, limit).first;
    }
    // The same, for a test that cannot go on without it: a failure when the
    // text never shows; the pane as last seen either way.
    std::string wait_for(const std::string& text, const std::string& gone = {},
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        auto [shown, seen] = poll(text, gone, limit);
        if (!shown) ADD_FAILURE() << "never shown: " << text << "\n" << seen;
        return seen;
    }

    // Row `r` (1-based) of the pane; empty below the last.
    std::string row(int r) const {
        std::istringstream lines(screen());
        std::string line;
        for (int i = 0; i < r; ++i)
            if (!std::getline(lines, line)) return {};
        return line;
    }
    // `count` cells of row `r` from column `col` (both 1-based), in UTF-8:
    // a line character is one cell, as on the screen.
    std::string cells(int r, int col, int count) const {
        const std::string line = row(r);
        size_t at = 0, cell = 1, from = std::string::npos;
        for (; at < line.size() && cell < static_cast<size_t>(col + count); ++cell) {
            if (cell == static_cast<size_t>(col)) from = at;
            do ++at;
            while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80);
        }
        if (from == std::string::npos) return {};
        return line.substr(from, at - from);
    }
    // A pane variable (#{pane_title}, #{pane_dead}) as tmux prints it.
    std::string pane(const std::string& format) const {
        std::istringstream printed(output({"display-message", "-p", "-t", target_, format}));
        std::string line;
        std::getline(printed, line);
        return line;
    }

    // Whether the session is still there (its program has not ended).
    bool running() const { return tmux({"has-session", "-t", target_}); }
    // Waits until the program has ended and its session is gone; a failure
    // when it does not.
    void wait_for_end(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        const auto give_up = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < give_up) {
            if (!running()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the program in " << target_ << " did not end";
    }

    // The exit of a console program: the main menu takes the terminal over
    // when it is built beside the programs, otherwise the program ends.
    void wait_for_exit_to_main_menu(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        if (::access((std::string(QIRA_BIN_DIR) + "/mainhub").c_str(), X_OK) == 0)
            wait_for(":: Olvenio W", {}, limit);
        else
            wait_for_end(limit);
    }

    const std::string& target() const { return target_; }

    // For a walk over a screen whose frame fault is known and not mended
    // yet: the steps are no longer checked for whole frames.
    void without_frame_check() { frames_checked_ = false; }

private:
    std::vector<std::string> with_server(std::vector<std::string> args) const {
        args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
        return args;
    }
    std::pair<bool, std::string> poll(const std::string& text, const std::string& gone,
                                      std::chrono::milliseconds limit) const {
        const auto give_up = std::chrono::steady_clock::now() + limit;
        std::string seen;
        for (;;) {
            seen = screen();
            if (seen.find(text) != std::string::npos && (gone.empty() || seen.find(gone) == std::string::npos)) {
                check_frames(seen);
                return {true, seen};
            }
            if (std::chrono::steady_clock::now() >= give_up) return {false, seen};
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // A screen caught while the terminal was still drawing is read again
    // before a fault is taken for one.
    void check_frames(std::string& seen) const {
        if (!frames_checked_ || frame_problems(seen).empty()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        seen = screen();
        const std::vector<std::string> problems = frame_problems(seen);
        if (problems.empty()) return;
        std::string said;
        for (const std::string& p : problems) said += p + "\n";
        ADD_FAILURE() << "frames not whole:\n" << said << seen;
    }

    std::string socket_;
    std::string target_;
    bool frames_checked_ = true;
};

}  // namespace qira::testsupport
