// End-to-end: textdeck on a real terminal inside a private tmux server, in a
// working folder made by the test, driven by keys as a user would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "programs/textdeck/tests/textdeck_fixture.h"
#include "testsupport/tmux.h"

namespace qira::textdeck::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(TextdeckTmux, ScreenWorkDateAndAStartFromTheMenu) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "textdeck";
    ASSERT_TRUE(fs::exists(program)) << "build the textdeck target first: " << program;

    testsupport::RecordFolder folders("textdeck-tmux", "25");
    company_001(folders);
    TmuxSession session("textdeck", "deck");
    ASSERT_TRUE(session.start(130, 52, {program.string()},
                              {"-c", folders.work().string(), "-e", "QIRA_ROOT=" + folders.root().string()}));
    session.tmux({"set-option", "-w", "-t", "deck", "remain-on-exit", "on"});
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa")) << session.screen();
    EXPECT_EQ(session.pane("#{pane_title}"), ":: Olvenio W 2025.01a :: 15/03/25   [ Azienda: 001  Frantoio Test ]");
    // The pane comes back in UTF-8 without trailing blanks.
    const auto at = [&](int row, size_t column, size_t width) {
        std::string cells = console::utf8_to_cp437(session.row(row));
        cells.resize(column - 1 + width, ' ');
        return cells.substr(column - 1, width);
    };
    EXPECT_EQ(at(37, 96, 20), "     Marzo 2025     ");
    EXPECT_EQ(at(38, 96, 20), "Do Lu Ma Me Gi Ve Sa");
    EXPECT_EQ(at(39, 96, 20), std::string(18, ' ') + " 1");

    // Utility > Data: a date that does not exist is refused, 1 April taken.
    session.keys({"u"});
    ASSERT_TRUE(session.shows("Parametri")) << session.screen();
    session.keys({"d"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    session.keys_one_by_one({"3", "1", "0", "2", "2", "5", "Enter"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(testsupport::read_file("DATA.DAT").substr(0, 6), "150325");
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
    session.keys_one_by_one({"0", "1", "0", "4", "2", "5"});
    ASSERT_TRUE(session.shows("010425")) << session.screen();
    EXPECT_EQ(at(43, 2, 8), "010425  ");  // typed on the date's own cells
    session.keys_one_by_one({"Enter"});
    ASSERT_TRUE(eventually([] { return testsupport::read_file("DATA.DAT").substr(0, 6) == "010425"; }))
        << session.screen();
    ASSERT_TRUE(session.shows("     Aprile 2025")) << session.screen();
    EXPECT_EQ(at(43, 2, 8), "01/04/25");

    // Archivi > Agenti: the party program on the agents' archive.
    session.keys({"a"});
    ASSERT_TRUE(session.shows("Agenti")) << session.screen();
    session.keys({"g"});
    if (!fs::exists(fs::path(QIRA_BIN_DIR) / "partydesk")) {
        ASSERT_TRUE(session.shows("Programma non trovato: partydesk")) << session.screen();
        EXPECT_EQ(testsupport::read_file("TTY.DAT").substr(12, 1), " ");
        session.keys({"Enter"});
        ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa", "ATTENZIONE")) << session.screen();
        session.keys({"Escape"});
        session.wait_for_exit_to_main_menu();
        return;
    }
    ASSERT_TRUE(eventually([] {
        return fs::exists("MENU.001") && testsupport::read_file("MENU.001") == " 1   4  ";
    })) << session.screen();
    EXPECT_EQ(testsupport::read_file("TTY.DAT").substr(12, 1), "X");
}

TEST(TextdeckTmux, TheMainMenusLotRequestOpensTheLotWindowWithoutTheMenu) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "textdeck";
    ASSERT_TRUE(fs::exists(program)) << "build the textdeck target first: " << program;
    testsupport::RecordFolder folders("textdeck-lots", "25");
    company_001(folders);
    menu_request(4, 9);
    TmuxSession session("textdeck-lots", "deck");
    ASSERT_TRUE(session.start(130, 52, {program.string()},
                              {"-c", folders.work().string(), "-e", "QIRA_ROOT=" + folders.root().string()}));
    session.tmux({"set-option", "-w", "-t", "deck", "remain-on-exit", "on"});
    ASSERT_TRUE(session.shows("LOTTI - Carico/Scarico alla data del 1 Gennaio")) << session.screen();
    EXPECT_EQ(session.screen().find("Movimenti"), std::string::npos) << session.screen();
    EXPECT_NE(session.screen().find("Legg Lotti"), std::string::npos) << session.screen();
    EXPECT_EQ(testsupport::read_file("QMENU.DAT").substr(107, 4), "    ");
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

TEST(TextdeckTmux, DittaCreatesTheNextCompanyAndOpensItsForm) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "textdeck";
    ASSERT_TRUE(fs::exists(program)) << "build the textdeck target first: " << program;
    testsupport::RecordFolder folders("textdeck-ditta", "25");
    company_001(folders);
    company_record("001", "", 1);
    TmuxSession session("textdeck-ditta", "deck");
    ASSERT_TRUE(session.start(130, 52, {program.string()},
                              {"-c", folders.work().string(), "-e", "QIRA_ROOT=" + folders.root().string()}));
    session.tmux({"set-option", "-w", "-t", "deck", "remain-on-exit", "on"});
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa")) << session.screen();
    session.keys({"u"});
    ASSERT_TRUE(session.shows("Ditta")) << session.screen();
    session.keys({"i"});
    ASSERT_TRUE(session.shows("Gestione DITTA - codice : 001")) << session.screen();
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "2", "Enter"});
    ASSERT_TRUE(session.shows("CREAZIONE NUOVA AZIENDA")) << session.screen();
    ASSERT_TRUE(session.shows(" Confermi [S/N] : ")) << session.screen();
    session.keys_one_by_one({"BSpace", "S", "Enter"});
    ASSERT_TRUE(eventually([] { return testsupport::read_file("INDIT.DAT").substr(0, 4) == "2   "; }))
        << session.screen();
    EXPECT_EQ(testsupport::read_file("TTY.DAT").substr(9, 3), "002");
    // The new company's form, at its name.
    ASSERT_TRUE(session.shows("Gestione DITTA - codice : 002", "Frantoio Test")) << session.screen();
    session.keys_one_by_one({"N", "U", "O", "V", "A"});
    ASSERT_TRUE(session.shows("Ragione Sociale.......: NUOVA")) << session.screen();
    // Left with ESC: the menu again, on the new company, its record unwritten.
    session.keys({"Escape"});
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa")) << session.screen();
    EXPECT_EQ(testsupport::read_file("DIKTA.002").find_first_not_of(' '), std::string::npos);
}

TEST(TextdeckTmux, CopieWritesTheBackupAndItsCopyUnderA) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "textdeck";
    ASSERT_TRUE(fs::exists(program)) << "build the textdeck target first: " << program;
    testsupport::RecordFolder folders("textdeck-copie", "25");
    company_001(folders);
    testsupport::write_file("ARTICO25.001", "articles");
    fs::create_directories(folders.root() / "A");
    TmuxSession session("textdeck-copie", "deck");
    ASSERT_TRUE(session.start(130, 52, {program.string()},
                              {"-c", folders.work().string(), "-e", "QIRA_ROOT=" + folders.root().string(), "-e",
                               "HOME=" + folders.root().string()}));
    session.tmux({"set-option", "-w", "-t", "deck", "remain-on-exit", "on"});
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa")) << session.screen();
    session.keys({"u"});
    ASSERT_TRUE(session.shows("Copie")) << session.screen();
    session.keys({"c"});
    ASSERT_TRUE(session.shows("COPIE 2025 - (2425)")) << session.screen();
    session.keys({"Enter"});
    ASSERT_TRUE(session.shows("DAT.ZIP: ")) << session.screen();
    const std::string zip = testsupport::read_file("DAT.ZIP");
    EXPECT_NE(zip.find("ARTICO25.001"), std::string::npos);
    EXPECT_EQ(testsupport::read_file(folders.root() / "A" / "DAT.ZIP"), zip);
    session.keys({"Enter"});
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa", "DAT.ZIP: ")) << session.screen();
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// The outcome of a utility is said whole: a backup whose copy folder is
// missing shows its count and the failed copy; a restore of an archive with
// many members that are not this company's names every one of them, the
// later ones on scrolling.
TEST(TextdeckTmux, BackupAndRestoreSayEveryLineOfTheirOutcome) {
    if (!TmuxSession::available() || !testsupport::on_path("python3")) GTEST_SKIP() << "tmux or python3 missing";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "textdeck";
    ASSERT_TRUE(fs::exists(program)) << "build the textdeck target first: " << program;
    testsupport::RecordFolder folders("textdeck-outcome", "25");
    company_001(folders);
    testsupport::write_file("ARTICO25.001", "articles");
    TmuxSession session("textdeck-outcome", "deck");
    ASSERT_TRUE(session.start(130, 52, {program.string()},
                              {"-c", folders.work().string(), "-e", "QIRA_ROOT=" + folders.root().string(), "-e",
                               "HOME=" + folders.root().string()}));
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa")) << session.screen();
    session.keys({"u"});
    ASSERT_TRUE(session.shows("Copie")) << session.screen();
    session.keys({"c"});
    ASSERT_TRUE(session.shows("COPIE 2025 - (2425)")) << session.screen();
    session.keys({"Enter"});
    std::string seen = session.wait_for("DAT.ZIP: ");
    EXPECT_NE(seen.find("Cartella non trovata:"), std::string::npos) << seen;
    EXPECT_NE(seen.find("/A"), std::string::npos) << seen;  // the folder's end is never cut
    session.keys({"Enter"});
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa", "DAT.ZIP: ")) << session.screen();

    // 60 members of another firm beside one whole article record of this company.
    fs::create_directories(folders.root() / "A");
    testsupport::run_program({"python3", "-c",
                              "import sys, zipfile\n"
                              "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                              "z.writestr('ARTICO25.001', 'restored'.ljust(1000))\n"
                              "for i in range(1, 61): z.writestr('ESTRANEO%02d.DAT' % i, 'x')\n",
                              (folders.root() / "A" / "DAT.ZIP").string()},
                             true);
    session.keys({"u"});
    ASSERT_TRUE(session.shows("Restart")) << session.screen();
    session.keys({"r"});
    ASSERT_TRUE(session.shows("Selezione    [U]:")) << session.screen();
    session.keys({"Enter"});
    seen = session.wait_for("ESTRANEO01.DAT");
    EXPECT_NE(seen.find("Ripristinati 1 file da"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("ESTRANEO60.DAT"), std::string::npos) << seen;
    session.keys_one_by_one({"NPage", "NPage"});
    seen = session.wait_for("ESTRANEO60.DAT");
    EXPECT_NE(seen.find("Scartato"), std::string::npos) << seen;
    session.keys({"Enter"});
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa", "Scartato")) << session.screen();
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// The next year's archives: the first time both lines of the outcome stand
// whole in their window, the reminder to empty the archives among them; a
// second time the year already holding data is said, and "N" keeps it.
TEST(TextdeckTmux, NextYearCreationSaysItsWholeOutcome) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "textdeck";
    ASSERT_TRUE(fs::exists(program)) << "build the textdeck target first: " << program;
    testsupport::RecordFolder folders("textdeck-next-year", "25");
    company_001(folders);
    testsupport::write_file("ARTICO25.001", "articles");
    TmuxSession session("textdeck-next-year", "deck");
    ASSERT_TRUE(session.start(130, 52, {program.string()},
                              {"-c", folders.work().string(), "-e", "QIRA_ROOT=" + folders.root().string(), "-e",
                               "HOME=" + folders.root().string()}));
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa")) << session.screen();
    for (int run = 0; run < 2; ++run) {
        session.keys({"u"});
        ASSERT_TRUE(session.shows("Cr")) << session.screen();
        session.keys({"e"});
        ASSERT_TRUE(session.shows("PROCEDO CON LA CREAZIONE [S/N]: ")) << session.screen();
        EXPECT_TRUE(session.shows("Esercizio successivo: 2026")) << session.screen();
        session.keys_one_by_one({"BSpace", "S", "Enter"});
        if (run == 0) {
            const std::string seen = session.wait_for("AZZERARE GLI ARCHIVI NELL'ANNO 2026");
            EXPECT_NE(seen.find("CREAZIONE  EFFETTUATA CON SUCCESSO."), std::string::npos) << seen;
            EXPECT_EQ(testsupport::read_file("ARTICO26.001"), "articles");
        } else {
            const std::string seen = session.wait_for("L'anno 2026 ha gia' dati:");
            EXPECT_NE(seen.find("ARTICO26.001"), std::string::npos) << seen;
            session.keys({"Enter"});
            ASSERT_TRUE(session.shows("SOSTITUISCO I DATI DEL 2026 [S/N]: ")) << session.screen();
        }
        session.keys({"Enter"});
        ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa", run == 0 ? "AZZERARE" : "SOSTITUISCO")) << session.screen();
    }
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

// An update from the diskette with three packages, none signed: each is
// refused on a line of its own, all three on the screen.
TEST(TextdeckTmux, UpdateSaysTheOutcomeOfEveryPackage) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "textdeck";
    ASSERT_TRUE(fs::exists(program)) << "build the textdeck target first: " << program;
    testsupport::RecordFolder folders("textdeck-update", "25");
    company_001(folders);
    fs::create_directories(folders.root() / "A");
    for (const char* name : {"COMUNI.ZIP", "MODULI.ZIP", "STAMPA.ZIP"})
        testsupport::write_file(folders.root() / "A" / name, "PK");
    TmuxSession session("textdeck-update", "deck");
    ASSERT_TRUE(session.start(130, 52, {program.string()},
                              {"-c", folders.work().string(), "-e", "QIRA_ROOT=" + folders.root().string(), "-e",
                               "HOME=" + folders.root().string()}));
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa")) << session.screen();
    session.keys({"u"});
    ASSERT_TRUE(session.shows("ggiornamento")) << session.screen();
    session.keys({"g"});
    ASSERT_TRUE(session.shows("Selezione  [D/H]: ")) << session.screen();
    session.keys_one_by_one({"D", "Enter"});
    const std::string seen = session.wait_for("AGGIORNAMENTO", "Selezione");
    for (const char* line : {"Comuni: firma mancante", "MODULI.ZIP:", "Utility per la Stampa: firma mancante"})
        EXPECT_NE(seen.find(line), std::string::npos) << seen;
    session.keys({"Enter"});
    ASSERT_TRUE(session.shows("Do Lu Ma Me Gi Ve Sa", "firma mancante")) << session.screen();
    session.keys({"Escape"});
    session.wait_for_exit_to_main_menu();
}

}  // namespace
}  // namespace qira::textdeck::testing
