// End to end: RERAZ on a real terminal emulator (tmux on a private server),
// driven as a user would with keys and mouse clicks, read by capture-pane.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "scratch_folder.h"

namespace qira::tools {
namespace {

// Runs a program from an argument vector; its standard output when asked
// (never for the command that starts the server, which keeps the pipe).
std::string run(const std::vector<std::string>& args, bool capture, int* status_out = nullptr) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(capture ? out[1] : null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::unsetenv("TMUX");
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
    if (status_out) *status_out = status;
    return text;
}

class RerazInTmux : public testing::ScratchFolder {
protected:
    void SetUp() override {
        if (run({"tmux", "-V"}, true).empty()) GTEST_SKIP() << "tmux missing";
        ScratchFolder::SetUp();
        socket_ = "qira-reraz-" + std::to_string(::getpid());
        std::string list = "Ragione Sociale,Citta,Saldo,Codice\r\n~30B,20,10>R,0\r\n";
        list += "VERDI ANNA,PALERMO,0,00001\r\nBIANCHI LUIGI,CATANIA,30.00,00002\r\n";
        for (int k = 3; k <= 11; ++k) list += "CLIENTE " + std::to_string(k) + ",ENNA,1,000" + (k < 10 ? "0" : "") + std::to_string(k) + "\r\n";
        list += "ROSSI MARIO,MESSINA,120.50,00012\r\n~,TOTALI,,\r\n";
        write("CLIENTI.CSV", list);
    }
    void TearDown() override {
        if (!socket_.empty()) tmux({"kill-server"});
        if (!socket_.empty()) ScratchFolder::TearDown();
    }
    std::string tmux(std::vector<std::string> args, bool capture = false) const {
        args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
        return run(args, capture);
    }
    void start(const std::vector<std::string>& args) {
        std::vector<std::string> command{"new-session", "-d", "-s", "t", "-x", "100", "-y", "30", "-c", dir_.string(),
                                         std::string(QIRA_BIN_DIR) + "/RERAZ"};
        command.insert(command.end(), args.begin(), args.end());
        tmux(command);
        wait_for("Digita in RERAZ");
    }
    std::string screen() const { return tmux({"capture-pane", "-p", "-t", "t"}, true); }
    // Polls until the pane shows the text (and not `gone`); the pane as seen.
    std::string wait_for(const std::string& text, const std::string& gone = {}) const {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string seen;
        while (std::chrono::steady_clock::now() < give_up) {
            seen = screen();
            if (seen.find(text) != std::string::npos && (gone.empty() || seen.find(gone) == std::string::npos))
                return seen;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "never shown: " << text << "\n" << seen;
        return seen;
    }
    // Waits until the program has ended and its session is gone.
    void wait_for_end() const {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < give_up) {
            int status = 0;
            run({"tmux", "-L", socket_, "-f", "/dev/null", "has-session", "-t", "t"}, false, &status);
            if (status != 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "RERAZ did not end";
    }
    // The screen row (1-based) and column of a text as the terminal has it.
    static std::pair<int, int> where(const std::string& pane, const std::string& text) {
        int row = 1;
        size_t line_start = 0;
        for (size_t end; (end = pane.find('\n', line_start)) != std::string::npos; line_start = end + 1, ++row) {
            const std::string line = pane.substr(line_start, end - line_start);
            const size_t at = line.find(text);
            if (at == std::string::npos) continue;
            int col = 1;
            for (size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
            return {row, col};
        }
        return {0, 0};
    }
    void click(int row, int col) {
        tmux({"send-keys", "-t", "t", "-l", "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + "M"});
        tmux({"send-keys", "-t", "t", "-l", "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + "m"});
    }
    // The list row under the header.
    static std::string first_row(const std::string& pane) {
        const int header = where(pane, "Ragione Sociale").first;
        size_t at = 0;
        for (int r = 0; r < header; ++r) at = pane.find('\n', at) + 1;
        return pane.substr(at, pane.find('\n', at) - at);
    }
    std::string socket_;
};

TEST_F(RerazInTmux, SearchSortAndChooseAsAUserWould) {
    start({"CLIENTI.CSV", "Clienti", "0003"});
    EXPECT_TRUE(std::filesystem::exists("SELEZ0003"));
    EXPECT_EQ(read("SELEZ0003"), "");
    std::string pane = screen();
    EXPECT_NE(pane.find("Clienti"), std::string::npos);
    EXPECT_EQ(pane.find("00012"), std::string::npos);  // the key column is hidden

    // Into the search box; the end of the name and the start of the town.
    tmux({"send-keys", "-t", "t", "Tab"});
    tmux({"send-keys", "-t", "t", "-l", "RioMes"});
    pane = wait_for("ROSSI MARIO", "BIANCHI");
    EXPECT_EQ(pane.find("CLIENTE"), std::string::npos);
    for (int i = 0; i < 6; ++i) tmux({"send-keys", "-t", "t", "BSpace"});
    pane = wait_for("BIANCHI LUIGI");
    EXPECT_NE(first_row(pane).find("BIANCHI LUIGI"), std::string::npos) << pane;

    // A click on the name header: descending, the total row first.
    const auto [row, col] = where(pane, "Ragione Sociale");
    click(row, col + 2);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (first_row(pane = screen()).find("~") == std::string::npos && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(first_row(pane).find("TOTALI"), std::string::npos) << pane;

    // The list has the focus: the total row, VERDI ANNA, ROSSI MARIO.
    tmux({"send-keys", "-t", "t", "Down", "Down", "Down", "Enter"});
    wait_for_end();
    EXPECT_EQ(read("SELEZ0003"), "12\r\nROSSI MARIOMESSINA120.5000012\r\n");
}

TEST_F(RerazInTmux, EscLeavesTheResultFileEmptyAndSuffixZeroOrMissingGivesSelez) {
    write("SELEZ0003", "7\r\n");
    start({"CLIENTI.CSV", "Clienti", "0003"});
    tmux({"send-keys", "-t", "t", "Down", "Escape"});
    wait_for_end();
    EXPECT_TRUE(std::filesystem::exists("SELEZ0003"));
    EXPECT_EQ(read("SELEZ0003"), "");

    for (const std::vector<std::string>& args : {std::vector<std::string>{"CLIENTI.CSV", "Clienti", "0"},
                                                 std::vector<std::string>{"CLIENTI.CSV", "Clienti"}}) {
        std::filesystem::remove("SELEZ");
        start(args);
        tmux({"send-keys", "-t", "t", "Down", "Enter"});  // the first row
        wait_for_end();
        EXPECT_EQ(read("SELEZ"), "2\r\nBIANCHI LUIGICATANIA30.0000002\r\n") << args.size();
        EXPECT_FALSE(std::filesystem::exists("SELEZ0"));
    }
}

}  // namespace
}  // namespace qira::tools
