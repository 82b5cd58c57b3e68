// End-to-end: textdeck on a real terminal inside a private tmux server, in a
// working folder made by the test, driven by keys as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/textdeck/tests/textdeck_fixture.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/tmux_walk.h"

namespace qira::textdeck::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

struct Start {
    bool home_at_root = false;
    bool keep_pane = false;
};

// Every walk starts textdeck on company 001, most at the main menu with its
// calendar; `home_at_root` puts HOME at the install root for the utilities
// that look for the copy folder there, `keep_pane` keeps the pane when the
// program ends.
class TextdeckTmux : public testsupport::ProgramWalk {
protected:
    TextdeckTmux() : ProgramWalk("textdeck") { company_001(folders); }

    bool open(Start how = {}, const std::string& first_screen = calendar) {
        std::vector<std::string> options;
        if (how.home_at_root) options = {"-e", "HOME=" + folders.root().string()};
        if (!start(session, folders, 130, 52, options)) return false;
        if (how.keep_pane) session.tmux({"set-option", "-w", "-t", "deck", "remain-on-exit", "on"});
        return shown(first_screen);
    }
    // A key of a menu and what it opens; false when that never shows.
    bool choose(const std::string& key, const std::string& opened) {
        session.keys({key});
        return shown(opened);
    }
    // Enter on an outcome: the main menu again, the outcome's `gone` text off it.
    bool back_to_the_menu(const std::string& gone) {
        session.keys({"Enter"});
        return shown(calendar, gone);
    }
    void leave() {
        session.keys({"Escape"});
        session.wait_for_exit_to_main_menu();
    }

    // Whether the pane comes to show `text` (and not `gone`); a failure with
    // the pane when it does not.
    bool shown(const std::string& text, const std::string& gone = {}) const {
        if (session.shows(text, gone)) return true;
        ADD_FAILURE() << "never shown: " << text << "\n" << session.screen();
        return false;
    }

    static constexpr const char* calendar = "Do Lu Ma Me Gi Ve Sa";
    testsupport::RecordFolder folders{"textdeck-tmux", "25"};
    TmuxSession session{"textdeck", "deck"};
};

TEST_F(TextdeckTmux, ScreenWorkDateAndAStartFromTheMenu) {
    ASSERT_TRUE(open({.keep_pane = true}));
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
    ASSERT_TRUE(choose("u", "Parametri"));
    session.keys({"d"});
    session.wait_for(" 150325 ");  // the work date open on its field, as DDMMYY
    session.keys_one_by_one({"3", "1", "0", "2", "2", "5", "Enter"});
    session.wait_for(" 150325 ", "310225");  // refused: the date as it was
    EXPECT_EQ(testsupport::read_file("DATA.DAT").substr(0, 6), "150325");
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
    ASSERT_TRUE(testsupport::type_date(session, 43, 2, "010425"));  // on the date's own cells
    ASSERT_TRUE(testsupport::eventually([] { return testsupport::read_file("DATA.DAT").substr(0, 6) == "010425"; }))
        << session.screen();
    ASSERT_TRUE(session.shows("     Aprile 2025")) << session.screen();

    // Archivi > Agenti: the party program on the agents' archive.
    ASSERT_TRUE(choose("a", "Agenti"));
    session.keys({"g"});
    if (!fs::exists(fs::path(QIRA_BIN_DIR) / "partydesk")) {
        ASSERT_TRUE(session.shows("Programma non trovato: partydesk")) << session.screen();
        EXPECT_EQ(testsupport::read_file("TTY.DAT").substr(12, 1), " ");
        ASSERT_TRUE(back_to_the_menu("ATTENZIONE"));
        leave();
        return;
    }
    ASSERT_TRUE(testsupport::eventually([] {
        return fs::exists("MENU.001") && testsupport::read_file("MENU.001") == " 1   4  ";
    })) << session.screen();
    EXPECT_EQ(testsupport::read_file("TTY.DAT").substr(12, 1), "X");
}

TEST_F(TextdeckTmux, TheMainMenusLotRequestOpensTheLotWindowWithoutTheMenu) {
    menu_request(4, 9);
    ASSERT_TRUE(open({.keep_pane = true}, "LOTTI - Carico/Scarico alla data del 1 Gennaio"));
    EXPECT_EQ(session.screen().find("Movimenti"), std::string::npos) << session.screen();
    EXPECT_NE(session.screen().find("Legg Lotti"), std::string::npos) << session.screen();
    EXPECT_EQ(testsupport::read_file("QMENU.DAT").substr(107, 4), "    ");
    leave();
}

TEST_F(TextdeckTmux, DittaCreatesTheNextCompanyAndOpensItsForm) {
    company_record("001", "", 1);
    ASSERT_TRUE(open({.keep_pane = true}));
    ASSERT_TRUE(choose("u", "Ditta"));
    ASSERT_TRUE(choose("i", "Gestione DITTA - codice : 001"));
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "2", "Enter"});
    ASSERT_TRUE(session.shows("CREAZIONE NUOVA AZIENDA")) << session.screen();
    ASSERT_TRUE(session.shows(" Confermi [S/N] : ")) << session.screen();
    session.keys_one_by_one({"BSpace", "S", "Enter"});
    ASSERT_TRUE(testsupport::eventually([] { return testsupport::read_file("INDIT.DAT").substr(0, 4) == "2   "; }))
        << session.screen();
    EXPECT_EQ(testsupport::read_file("TTY.DAT").substr(9, 3), "002");
    // The new company's form, at its name.
    ASSERT_TRUE(session.shows("Gestione DITTA - codice : 002", "Frantoio Test")) << session.screen();
    session.keys_one_by_one({"N", "U", "O", "V", "A"});
    ASSERT_TRUE(session.shows("Ragione Sociale.......: NUOVA")) << session.screen();
    // Left with ESC: the menu again, on the new company, its record unwritten.
    session.keys({"Escape"});
    ASSERT_TRUE(shown(calendar));
    EXPECT_EQ(testsupport::read_file("DIKTA.002").find_first_not_of(' '), std::string::npos);
}

TEST_F(TextdeckTmux, CopieWritesTheBackupAndItsCopyUnderA) {
    testsupport::write_file("ARTICO25.001", "articles");
    fs::create_directories(folders.root() / "A");
    ASSERT_TRUE(open({.home_at_root = true, .keep_pane = true}));
    ASSERT_TRUE(choose("u", "Copie"));
    ASSERT_TRUE(choose("c", "COPIE 2025 - (2425)"));
    ASSERT_TRUE(choose("Enter", "DAT.ZIP: "));
    const std::string zip = testsupport::read_file("DAT.ZIP");
    EXPECT_NE(zip.find("ARTICO25.001"), std::string::npos);
    EXPECT_EQ(testsupport::read_file(folders.root() / "A" / "DAT.ZIP"), zip);
    ASSERT_TRUE(back_to_the_menu("DAT.ZIP: "));
    leave();
}

// The outcome of a utility is said whole: a backup whose copy folder is
// missing shows its count and the failed copy; a restore of an archive with
// many members that are not this company's names every one of them, the
// later ones on scrolling.
TEST_F(TextdeckTmux, BackupAndRestoreSayEveryLineOfTheirOutcome) {
    if (!testsupport::on_path("python3")) GTEST_SKIP() << "python3 missing";
    testsupport::write_file("ARTICO25.001", "articles");
    ASSERT_TRUE(open({.home_at_root = true}));
    ASSERT_TRUE(choose("u", "Copie"));
    ASSERT_TRUE(choose("c", "COPIE 2025 - (2425)"));
    session.keys({"Enter"});
    std::string seen = session.wait_for("DAT.ZIP: ");
    EXPECT_NE(seen.find("Cartella non trovata:"), std::string::npos) << seen;
    EXPECT_NE(seen.find("/A"), std::string::npos) << seen;  // the folder's end is never cut
    ASSERT_TRUE(back_to_the_menu("DAT.ZIP: "));

    // 60 members of another firm beside one whole article record of this company.
    fs::create_directories(folders.root() / "A");
    testsupport::run_program({"python3", "-c",
                              "import sys, zipfile\n"
                              "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                              "z.writestr('ARTICO25.001', 'restored'.ljust(1000))\n"
                              "for i in range(1, 61): z.writestr('ESTRANEO%02d.DAT' % i, 'x')\n",
                              (folders.root() / "A" / "DAT.ZIP").string()},
                             true);
    ASSERT_TRUE(choose("u", "Restart"));
    ASSERT_TRUE(choose("r", "Selezione    [U]:"));
    session.keys({"Enter"});
    seen = session.wait_for("ESTRANEO01.DAT");
    EXPECT_NE(seen.find("Ripristinati 1 file da"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("ESTRANEO60.DAT"), std::string::npos) << seen;
    session.keys_one_by_one({"NPage", "NPage"});
    seen = session.wait_for("ESTRANEO60.DAT");
    EXPECT_NE(seen.find("Scartato"), std::string::npos) << seen;
    ASSERT_TRUE(back_to_the_menu("Scartato"));
    leave();
}

// The next year's archives: the first time both lines of the outcome stand
// whole in their window, the reminder to empty the archives among them; a
// second time the year already holding data is said, and "N" keeps it.
TEST_F(TextdeckTmux, NextYearCreationSaysItsWholeOutcome) {
    testsupport::write_file("ARTICO25.001", "articles");
    ASSERT_TRUE(open({.home_at_root = true}));
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(choose("u", "Cr"));
        ASSERT_TRUE(choose("e", "PROCEDO CON LA CREAZIONE [S/N]: "));
        EXPECT_TRUE(session.shows("Esercizio successivo: 2026")) << session.screen();
        session.keys_one_by_one({"BSpace", "S", "Enter"});
        if (run == 0) {
            const std::string seen = session.wait_for("AZZERARE GLI ARCHIVI NELL'ANNO 2026");
            EXPECT_NE(seen.find("CREAZIONE  EFFETTUATA CON SUCCESSO."), std::string::npos) << seen;
            EXPECT_EQ(testsupport::read_file("ARTICO26.001"), "articles");
        } else {
            const std::string seen = session.wait_for("L'anno 2026 ha gia' dati:");
            EXPECT_NE(seen.find("ARTICO26.001"), std::string::npos) << seen;
            ASSERT_TRUE(choose("Enter", "SOSTITUISCO I DATI DEL 2026 [S/N]: "));
        }
        ASSERT_TRUE(back_to_the_menu(run == 0 ? "AZZERARE" : "SOSTITUISCO"));
    }
    leave();
}

// An update from the diskette with three packages, none signed: each is
// refused on a line of its own, all three on the screen.
TEST_F(TextdeckTmux, UpdateSaysTheOutcomeOfEveryPackage) {
    fs::create_directories(folders.root() / "A");
    for (const char* name : {"COMUNI.ZIP", "MODULI.ZIP", "STAMPA.ZIP"})
        testsupport::write_file(folders.root() / "A" / name, "PK");
    ASSERT_TRUE(open({.home_at_root = true}));
    ASSERT_TRUE(choose("u", "ggiornamento"));
    ASSERT_TRUE(choose("g", "Selezione  [D/H]: "));
    session.keys_one_by_one({"D", "Enter"});
    const std::string seen = session.wait_for("AGGIORNAMENTO", "Selezione");
    for (const char* line : {"Comuni: firma mancante", "MODULI.ZIP:", "Utility per la Stampa: firma mancante"})
        EXPECT_NE(seen.find(line), std::string::npos) << seen;
    ASSERT_TRUE(back_to_the_menu("firma mancante"));
    leave();
}

}  // namespace
}  // namespace qira::textdeck::testing
