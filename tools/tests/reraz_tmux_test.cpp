// End to end: RERAZ on a real terminal emulator (tmux on a private server),
// driven as a user would with keys and mouse clicks, read by capture-pane.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scratch_folder.h"
#include "testsupport/tmux.h"

namespace qira::tools {
namespace {

class RerazInTmux : public testing::ScratchFolder {
protected:
    void SetUp() override {
        if (!testsupport::TmuxSession::available()) GTEST_SKIP() << "tmux missing";
        ScratchFolder::SetUp();
        tmux_.emplace("reraz");
        std::string list = "Ragione Sociale,Citta,Saldo,Codice\r\n~30B,20,10>R,0\r\n";
        list += "VERDI ANNA,PALERMO,0,00001\r\nBIANCHI LUIGI,CATANIA,30.00,00002\r\n";
        for (int k = 3; k <= 11; ++k) list += "CLIENTE " + std::to_string(k) + ",ENNA,1,000" + (k < 10 ? "0" : "") + std::to_string(k) + "\r\n";
        list += "ROSSI MARIO,MESSINA,120.50,00012\r\n~,TOTALI,,\r\n";
        write("CLIENTI.CSV", list);
    }
    void TearDown() override {
        tmux_.reset();
        ScratchFolder::TearDown();
    }
    void start(const std::vector<std::string>& args) {
        std::vector<std::string> command{std::string(QIRA_BIN_DIR) + "/RERAZ"};
        command.insert(command.end(), args.begin(), args.end());
        tmux_->start(100, 30, command, {"-c", dir_.string()});
        tmux_->wait_for("Digita in RERAZ");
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
    // The list row under the header.
    static std::string first_row(const std::string& pane) {
        const int header = where(pane, "Ragione Sociale").first;
        size_t at = 0;
        for (int r = 0; r < header; ++r) at = pane.find('\n', at) + 1;
        return pane.substr(at, pane.find('\n', at) - at);
    }
    std::optional<testsupport::TmuxSession> tmux_;
};

TEST_F(RerazInTmux, SearchSortAndChooseAsAUserWould) {
    start({"CLIENTI.CSV", "Clienti", "0003"});
    EXPECT_TRUE(std::filesystem::exists("SELEZ0003"));
    EXPECT_EQ(read("SELEZ0003"), "");
    std::string pane = tmux_->screen();
    EXPECT_NE(pane.find("Clienti"), std::string::npos);
    EXPECT_EQ(pane.find("00012"), std::string::npos);  // the key column is hidden

    // Into the search box; the end of the name and the start of the town.
    tmux_->keys({"Tab"});
    tmux_->type("RioMes");
    pane = tmux_->wait_for("ROSSI MARIO", "BIANCHI");
    EXPECT_EQ(pane.find("CLIENTE"), std::string::npos);
    for (int i = 0; i < 6; ++i) tmux_->keys({"BSpace"});
    pane = tmux_->wait_for("BIANCHI LUIGI");
    EXPECT_NE(first_row(pane).find("BIANCHI LUIGI"), std::string::npos) << pane;

    // A click on the name header: descending, the total row first.
    const auto [row, col] = where(pane, "Ragione Sociale");
    tmux_->click(row, col + 2);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (first_row(pane = tmux_->screen()).find("~") == std::string::npos && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(first_row(pane).find("TOTALI"), std::string::npos) << pane;

    // The list has the focus, its first row selected: the total row, then
    // VERDI ANNA, ROSSI MARIO.
    tmux_->keys({"Down", "Down", "Enter"});
    tmux_->wait_for_end();
    EXPECT_EQ(read("SELEZ0003"), "12\r\nROSSI MARIOMESSINA120.5000012\r\n");
}

TEST_F(RerazInTmux, EscLeavesTheResultFileEmptyAndSuffixZeroOrMissingGivesSelez) {
    write("SELEZ0003", "7\r\n");
    start({"CLIENTI.CSV", "Clienti", "0003"});
    tmux_->keys({"Down", "Escape"});
    tmux_->wait_for_end();
    EXPECT_TRUE(std::filesystem::exists("SELEZ0003"));
    EXPECT_EQ(read("SELEZ0003"), "");

    for (const std::vector<std::string>& args : {std::vector<std::string>{"CLIENTI.CSV", "Clienti", "0"},
                                                 std::vector<std::string>{"CLIENTI.CSV", "Clienti"}}) {
        std::filesystem::remove("SELEZ");
        start(args);
        tmux_->keys({"Enter"});  // the first row, selected from the start
        tmux_->wait_for_end();
        EXPECT_EQ(read("SELEZ"), "2\r\nBIANCHI LUIGICATANIA30.0000002\r\n") << args.size();
        EXPECT_FALSE(std::filesystem::exists("SELEZ0"));
    }
}

}  // namespace
}  // namespace qira::tools
