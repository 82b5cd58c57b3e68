// End-to-end: qira on a real terminal inside a private tmux server, as a new
// user on a new machine: no $QIRA_ROOT, an empty home and working folder.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "launcher/qira/start_up.h"
#include "testsupport/tmux.h"
#include "testsupport/usage.h"
#include "testsupport/work_folder.h"

namespace qira::launcher {
namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::TmuxSession;

class QiraTmux : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(fs::exists(program_)) << "build the qira target first: " << program_;
        fs::create_directories(work_);
        fs::create_directories(home_);
        // No QIRA_ROOT: the suite's folders go under ~/qira.
        // The size of the largest screen of the first day, the company form.
        ASSERT_TRUE(session_.start(130, 52, {"env", "-u", "QIRA_ROOT", "HOME=" + home_.string(), program_.string()},
                                   {"-c", work_.string()}));
        session_.tmux({"set-option", "-w", "-t", "t", "remain-on-exit", "on"});
        ASSERT_TRUE(session_.shows("[Avvio]")) << session_.screen();
    }
    // Clears the date box and types a date, the terminal and Enter on "Avvio".
    // Each box is seen filled before the next key, so that what the test
    // reads after it follows "Avvio".
    void start_with(const std::string& date, const std::string& terminal) const {
        for (int i = 0; i < 10; ++i) session_.keys({"BSpace"});
        session_.keys({date});
        session_.wait_for("Data    " + date + " ");
        session_.keys({"Enter"});
        for (int i = 0; i < 4; ++i) session_.keys({"BSpace"});
        session_.keys({terminal});
        session_.wait_for("Terminale  " + terminal + " ");
        session_.keys({"Enter", "Enter"});
    }
    // Whether the window rang its bell within a second.
    bool bell() const {
        for (int i = 0; i < 50; ++i) {
            if (session_.pane("#{window_bell_flag}") == "1") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool main_menu_installed() const { return fs::exists(program_.parent_path() / "mainhub"); }

    testsupport::TempFolder folder_{"qira-tmux"};
    const fs::path home_ = folder_.path() / "home";
    const fs::path work_ = folder_.path() / "work";
    const fs::path program_ = fs::path(QIRA_BIN_DIR) / "qira";
    TmuxSession session_{"qira"};
};

// The first start on an empty folder leads into work: company 001 is made
// and its form opened; filled and saved, the main menu shows its name. Every
// record the day wrote is text, with no byte left NUL.
TEST_F(QiraTmux, NewMachineFirstStartCreatesCompany001AndOpensItsForm) {
    const std::string screen = session_.screen();
    EXPECT_NE(screen.find(":: Olvenio :: Rel. 2025.01a"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Data    " + date_of(std::time(nullptr))), std::string::npos) << screen;
    EXPECT_NE(screen.find("Terminale"), std::string::npos) << screen;
    const fs::path root = home_ / "qira";
    for (const char* folder : {"C/QIRA", "C/QIRA_ELE", "C/1OLV", "C/TELE", "C/TELE/INVIATI", "C/QIRA/PDF"})
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
    EXPECT_TRUE(fs::is_directory(work_ / "XML"));

    start_with("150325", "1");
    if (!main_menu_installed() || !fs::exists(program_.parent_path() / "textdeck")) {
        session_.wait_for("Programma non trovato");
        return;
    }
    session_.wait_for("creata la ditta 001");
    session_.keys({"Enter"});
    session_.wait_for("Gestione DITTA - codice : 001");
    EXPECT_EQ(read_file(work_ / "INDIT.DAT").substr(0, 4), "1   ");
    EXPECT_EQ(read_file(work_ / "TTY.DAT").substr(9, 3), "001");

    // The name first, then Enter down the form: the sex takes "M", the
    // other fields stay empty, and the record is written after the last.
    session_.keys({"FRANTOIO PRIMO"});
    session_.wait_for("Ragione Sociale.......: FRANTOIO PRIMO");
    std::vector<std::string> keys(10, "Enter");
    keys.push_back("M");
    keys.insert(keys.end(), 32, "Enter");
    session_.keys_one_by_one(keys, std::chrono::milliseconds(40));
    session_.wait_for("[001 - FRANTOIO PRIMO]", {}, std::chrono::seconds(20));

    const std::string company = read_file(work_ / "DIKTA.001");
    EXPECT_EQ(company.substr(0, 40), "FRANTOIO PRIMO" + std::string(26, ' '));
    EXPECT_EQ(company.substr(479, 1), "M");
    EXPECT_EQ(read_file(work_ / "DATA.DAT").substr(0, 17), "1503252025.01a   ");
    EXPECT_EQ(read_file(root / "C" / "QIRA" / "QTERM.DAT"), "1   ");
    EXPECT_EQ(testsupport::files_with_nul(work_), std::vector<std::string>{});
    EXPECT_EQ(testsupport::files_with_nul(root / "C" / "QIRA"), std::vector<std::string>{});
}

TEST_F(QiraTmux, WrongDatesBeepOrComeBackAndALeapDayOf2000IsTaken) {
    start_with("15032", "1");
    session_.wait_for("Data    " + date_of(std::time(nullptr)));
    EXPECT_NE(session_.pane("#{window_bell_flag}"), "1");
    start_with("290225", "1");
    EXPECT_TRUE(bell());
    session_.wait_for("Data    " + date_of(std::time(nullptr)));
    EXPECT_EQ(read_file(work_ / "DATA.DAT"), "");

    start_with("290200", "1");
    session_.wait_for(main_menu_installed() ? ":: Olvenio W 2025.01a :: 29.02.00" : "Programma non trovato: mainhub");
    EXPECT_EQ(read_file(work_ / "DATA.DAT").substr(0, 6), "290200");
}

TEST_F(QiraTmux, EscEndsTheLauncherWithoutWritingTheDay) {
    session_.keys({"Escape"});
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = session_.pane("#{pane_dead}") == "1";
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(ended) << session_.screen();
    EXPECT_EQ(read_file(work_ / "DATA.DAT"), "");
}

TEST(QiraUsage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "qira").string(), {"150325"});
}

}  // namespace
}  // namespace qira::launcher
