// End-to-end: the launcher and the main menu on a real terminal inside a
// private tmux server, with the document program started from the menu and
// left again, as a day of work goes.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "launcher/qira/start_up.h"
#include "testsupport/company.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"
#include "testsupport/work_folder.h"

namespace qira::mainhub {
namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::TmuxSession;

const std::string kMenuTitle = ":: Olvenio W 2025.01a :: 15.03.25 [DAT - ] ~ 2025 ~  Terminale 1";

class MainhubTmux : public testsupport::ProgramWalk {
protected:
    MainhubTmux() : ProgramWalk("qira") {}

    void SetUp() override {
        ProgramWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* other : {"mainhub", "docdesk"})
            ASSERT_TRUE(fs::exists(program().parent_path() / other)) << "build the " << other << " target first";
        fs::create_directories(work_);
        // Two companies besides DAT.
        {
            archives::Archive archive;
            testsupport::Company(archive).fields(archives::Indit_slot, 1,
                                                 {{"indit_companies", "2"},
                                                  {"indit_counter2", "0"},
                                                  {"indit_payment_terms", "0"}});
        }
        testsupport::write_firm("001", {.name = "Frantoio Uno"});
        testsupport::write_firm("002", {.name = "Frantoio Due"});
        ASSERT_TRUE(start(session_, folder_, 130, 50));
        session_.tmux({"set-option", "-w", "-t", "t", "remain-on-exit", "on"});
        session_.wait_for("[Avvio]");
        for (int i = 0; i < 6; ++i) session_.keys({"BSpace"});
        session_.keys({"150325", "Enter", "1", "Enter"});
        session_.wait_for("Terminale  1 ");
        session_.keys({"Enter"});
        session_.wait_for(kMenuTitle);
    }
    // The processes on the pane's terminal.
    std::vector<std::string> processes() const {
        const std::string tty = session_.pane("#{pane_tty}");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string pid = entry.path().filename().string();
            if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
            std::error_code ec;
            const fs::path terminal = fs::read_symlink(entry.path() / "fd" / "0", ec);
            if (ec || terminal.string() != tty) continue;
            std::string name;
            std::ifstream(entry.path() / "comm") >> name;
            names.push_back(name);
        }
        return names;
    }

    testsupport::WorkAndRoot folder_{"mainhub-tmux"};
    const fs::path work_ = folder_.work();
    TmuxSession session_{"mainhub"};
};

TEST_F(MainhubTmux, FiveProgramsStartedAndLeftLeaveOneProcess) {
    const std::string pid = session_.pane("#{pane_pid}");
    for (int i = 0; i < 5; ++i) {
        session_.keys({"Enter"});
        session_.wait_for("Ultimo Doc", kMenuTitle);
        session_.keys({"Escape"});
        session_.wait_for(kMenuTitle);
    }
    // The launcher's own process became the menu, the program and the menu
    // again: one process of the suite on the terminal, the first one.
    EXPECT_EQ(session_.pane("#{pane_pid}"), pid);
    EXPECT_EQ(processes(), std::vector<std::string>{"mainhub"});
    const std::string tty = read_file(work_ / "TTY.DAT");
    EXPECT_EQ(tty.substr(3, 2), "25");
    EXPECT_EQ(tty.substr(9, 4), "DATX");
    EXPECT_EQ(read_file(work_ / "MENU.DAT"), " 0   0  ");
}

TEST_F(MainhubTmux, SettingsProgramFromTheArchiviMenuAndBack) {
    if (!fs::exists(fs::path(QIRA_BIN_DIR) / "setupdesk")) GTEST_SKIP() << "setupdesk is not built";
    session_.keys({"M-a"});
    session_.wait_for("paraMetri");
    session_.keys({"m"});
    session_.wait_for("Clienti/Fornitori/Articoli archivio unico [S/N]", kMenuTitle);
    EXPECT_EQ(read_file(work_ / "TTY.DAT").substr(12, 1), "X");
    EXPECT_EQ(read_file(work_ / "MENU.DAT"), " 0   0  ");
    session_.keys({"Escape"});
    session_.wait_for(kMenuTitle);
}

TEST_F(MainhubTmux, CompanyAndYearButtons) {
    // The company's "►" (screen rows 25 to 27 from column 70): 001, then 002,
    // then no company after 002.
    session_.click(26, 72);
    session_.wait_for("15.03.25 [001 - Frantoio Uno] ~ 2025 ~");
    session_.click(26, 72);
    session_.wait_for("15.03.25 [002 - Frantoio Due] ~ 2025 ~");
    EXPECT_EQ(read_file(work_ / "TTY.DAT").substr(9, 3), "002");
    session_.click(26, 72);
    session_.wait_for("[002 - Frantoio Due]");
    EXPECT_EQ(read_file(work_ / "TTY.DAT").substr(9, 3), "002");

    // The year's "◄" and "►" (rows 42 to 44, from columns 48 and 77): the
    // last day of the year before, and back: to the last day of 2025, or to
    // today when 2025 is the computer's year.
    session_.click(43, 50);
    session_.wait_for(":: 31.12.24 [002 - Frantoio Due] ~ 2024 ~");
    EXPECT_EQ(read_file(work_ / "DATA.DAT").substr(0, 6), "311224");
    session_.click(43, 79);
    const std::string today = launcher::date_of(std::time(nullptr));
    const std::string back = today.substr(4) == "25" ? today : "311225";
    session_.wait_for(":: " + back.substr(0, 2) + "." + back.substr(2, 2) + ".25 [002 - Frantoio Due] ~ 2025 ~");
    EXPECT_EQ(read_file(work_ / "DATA.DAT").substr(0, 6), back);
}

TEST_F(MainhubTmux, MissingProgramLeavesTheMenuAndEscAsks) {
    session_.keys({"M-a"});
    session_.wait_for("auTomezzi");
    session_.keys({"o"});
    session_.wait_for("Programma non trovato: vehicledesk");
    session_.keys({"Enter"});
    session_.wait_for(kMenuTitle, "Programma non trovato");

    session_.keys({"Escape"});
    session_.wait_for("Hai chiesto di uscire!");
    session_.keys({"Tab", "Enter"});  // No
    session_.wait_for(kMenuTitle, "Hai chiesto di uscire!");
    session_.keys({"Escape"});
    session_.wait_for("Hai chiesto di uscire!");
    session_.keys({"Enter"});  // Yes
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = session_.pane("#{pane_dead}") == "1";
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(ended) << session_.screen();
}

TEST_F(MainhubTmux, LotMovementsShownWithTheSearchToolAndTheMenuStays) {
    if (!fs::exists(fs::path(QIRA_BIN_DIR) / "RERAZ")) GTEST_SKIP() << "RERAZ is not built";
    // One lot of article 7 of company DAT: lot A1, 10 produced, 2 given out.
    {
        archives::Archive archive;
        archive.codes().year = "25";
        archive.codes().company = "DAT";
        testsupport::Company(archive).lot(
            1, {.number = "A1", .article = 7, .date = "010325", .produced = 10, .unloaded = 2});
    }
    session_.keys({"M-u"});
    session_.wait_for("aZzeramento documenti");
    // "Lotti" is the tenth item (separators are passed over); its submenu
    // opens to the right.
    for (int i = 0; i < 9; ++i) session_.keys({"Down"});
    session_.keys({"Right"});
    session_.wait_for("Controllo Lotti");
    session_.keys({"Down", "Enter"});
    session_.wait_for("Lista_Lotti");
    session_.wait_for("Iniziale");
    EXPECT_NE(read_file(work_ / "LOTTI.RAG").find("-7,A1,    10.00,     2.00,     8.00\r\n"), std::string::npos);
    session_.keys({"Escape"});
    session_.wait_for(kMenuTitle, "Lista_Lotti");
}

TEST(MainhubUsage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "mainhub").string(), {"150325", "X"});
}

}  // namespace
}  // namespace qira::mainhub
