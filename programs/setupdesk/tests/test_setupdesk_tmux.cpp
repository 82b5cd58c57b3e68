// End-to-end: setupdesk on a real terminal inside a private tmux server, in
// a working folder made by the test, driven by keys and clicks as a user
// would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "programs/setupdesk/tests/setupdesk_fixture.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"

namespace qira::setupdesk::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::eventually;
using testsupport::read_file;
using testsupport::TmuxSession;

class SetupdeskTmux : public testsupport::ProgramWalk {
protected:
    SetupdeskTmux() : ProgramWalk("setupdesk") {}
};

TEST_F(SetupdeskTmux, SettingsCountersAndNoteLinesAsAUserDoesThem) {
    testsupport::RecordFolder folders("setupdesk-tmux", "25");
    company_001(folders.fields(archives::Indfat_slot, 1, {{"doc_count", "  100"}}));

    TmuxSession session("setupdesk", "desk");
    ASSERT_TRUE(start(session, folders, 130, 50));
    session.tmux({"set-option", "-w", "-t", "desk", "remain-on-exit", "on"});
    ASSERT_TRUE(session.shows("Clienti/Fornitori/Articoli archivio unico [S/N]: N")) << session.screen();
    EXPECT_TRUE(session.shows("F2 Categorie"));
    EXPECT_EQ(session.pane("#{pane_title}"),
              ":: Olvenio W 2025.01a :: 15/03/25   [ Azienda: 001  Frantoio Test ] .setupdesk. PARAMETRI");

    // F2 on the second field saves the empty record with what the form shows.
    session.keys({"Enter", "F2"});
    ASSERT_TRUE(eventually([] { return read_file("PARAM.001").size() == 302; }));
    std::string p = read_file("PARAM.001");
    EXPECT_EQ(p.substr(0, 1), "E");
    EXPECT_EQ(p.substr(49, 1), "N");
    EXPECT_EQ(p.substr(100, 60), "CMD /C START" + std::string(48, ' '));

    // Enter through every field and the note lines: the defaults.
    ASSERT_TRUE(session.shows("F2 Categorie")) << session.screen();
    std::vector<std::string> keys(55, "Enter");
    for (int i = 0; i < 4; ++i) keys.insert(keys.end(), {"N", "Enter"});
    keys.insert(keys.end(), 9, "Enter");
    session.keys_one_by_one(keys, std::chrono::milliseconds(15));
    ASSERT_TRUE(eventually([] { return read_file("PARAM.001").substr(1, 2) == "FT"; })) << session.screen();
    p = read_file("PARAM.001");
    EXPECT_EQ(p.substr(3, 1), "S");
    EXPECT_EQ(p.substr(176, 1), "S");
    EXPECT_EQ(p.substr(296, 1), "C");
    EXPECT_EQ(p.substr(300, 2), "10");

    // Lotti 42, while another terminal takes invoice 77.
    ASSERT_TRUE(session.shows("F2 Categorie")) << session.screen();
    session.click(45, 85);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    folders.fields(archives::Indfat_slot, 1, {{"last_invoice_no", "77"}});
    session.keys({"4", "2", "Enter"});
    ASSERT_TRUE(eventually([] { return read_file("INDFAT25.001").substr(62, 5) == "42   "; })) << session.screen();
    const std::string after = read_file("INDFAT25.001");
    EXPECT_EQ(after.substr(5, 5), "77   ");
    EXPECT_EQ(after.substr(0, 5), "  100");

    // The note lines: F8, then F9 from a click on line 6.
    session.click(39, 92);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    session.keys({"F8"});
    // The lines are written one record after another: wait for the last.
    ASSERT_TRUE(eventually([] {
        const std::string notes = read_file("PUBBLI.001");
        return notes.substr(0, 28) == "Assolve agli obblighi, ove d" &&
               notes.size() >= 224 && notes.substr(196, 28) == "ura.                        ";
    })) << read_file("PUBBLI.001");
    ASSERT_TRUE(session.shows("Contratto per singola fornit")) << session.screen();
    session.click(44, 92);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    session.keys({"F9"});
    ASSERT_TRUE(eventually([] {
        const std::string notes = read_file("PUBBLI.001");
        return notes.substr(0, 28) == "Pagamento in contanti al mom" && notes.substr(84) == std::string(140, ' ');
    })) << read_file("PUBBLI.001");

    // ESC leaves; nothing unsaved, so no question.
    ASSERT_TRUE(session.shows("F2 Categorie")) << session.screen();
    session.keys({"Escape"});
    if (!fs::exists(fs::path(QIRA_BIN_DIR) / "mainhub")) {
        EXPECT_TRUE(eventually([&] { return session.pane("#{pane_dead}") == "1"; })) << session.screen();
    }
}

TEST_F(SetupdeskTmux, CategoriesCarriersAndPasswordAsAUserDoesThem) {
    testsupport::RecordFolder folders("setupdesk-tmux-windows", "25");
    company_001(folders);
    TmuxSession session("setupdesk-windows", "desk");
    ASSERT_TRUE(start(session, folders, 130, 50));
    ASSERT_TRUE(session.shows("F2 Categorie")) << session.screen();

    // A category "Olive" with 12: written after its twentieth line, counted.
    session.keys({"F2"});
    ASSERT_TRUE(session.shows("CATEGORIE")) << session.screen();
    std::vector<std::string> keys{"0", "Enter", "O", "l", "i", "v", "e", "Enter", "1", "2", "Enter"};
    keys.insert(keys.end(), 20, "Enter");
    session.keys_one_by_one(keys, std::chrono::milliseconds(15));
    ASSERT_TRUE(eventually([] { return read_file("INDIT.DAT").substr(4, 4) == "1   "; })) << session.screen();
    const std::string categ = read_file("CATEG.DAT");
    EXPECT_EQ(categ.substr(0, 5), "Olive");
    EXPECT_EQ(categ.substr(630, 7), "12     ");
    // ESC on line 15 of the category, after a new description: nothing written.
    keys = {"1", "Enter", "X", "Enter", "Enter"};
    keys.insert(keys.end(), 14, "Enter");
    keys.push_back("Escape");
    session.keys_one_by_one(keys, std::chrono::milliseconds(15));
    ASSERT_TRUE(session.shows("[   1]")) << session.screen();
    EXPECT_EQ(read_file("CATEG.DAT"), categ);
    session.keys({"Escape"});

    // Three carriers, listed by name; choosing Corrieri Alfa shows its number.
    ASSERT_TRUE(session.shows("F2 Categorie")) << session.screen();
    session.keys({"F6"});
    ASSERT_TRUE(session.shows("GESTIONE VETTORI")) << session.screen();
    for (const char* name : {"Trasporti Zeta", "Autolinee Beta", "Corrieri Alfa"}) {
        session.keys({"Enter"});
        session.type(name);
        session.keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "Enter"}, std::chrono::milliseconds(15));
    }
    ASSERT_TRUE(eventually([] { return read_file("VETTOR25.001").size() == 600; })) << session.screen();
    EXPECT_EQ(read_file("PARAM.001").substr(184, 5), "3    ");
    session.keys({"F9"});
    ASSERT_TRUE(session.shows("Autolinee Beta")) << session.screen();
    const std::string list = session.screen();
    EXPECT_LT(list.find("Autolinee Beta"), list.find("Corrieri Alfa"));
    EXPECT_LT(list.find("Corrieri Alfa"), list.find("Trasporti Zeta"));
    session.keys({"Down", "Enter"});
    EXPECT_TRUE(session.shows("Codice Vettore :    3")) << session.screen();
    session.keys({"Escape"});
    session.keys({"Escape"});

    // The commission grid: 5 in the first two cells, then F1 twice from
    // the third: the second, left with F1, shows " 5.00" again.
    ASSERT_TRUE(session.shows("F2 Categorie")) << session.screen();
    session.keys({"F4"});
    ASSERT_TRUE(session.shows("PROVVIGGIONI")) << session.screen();
    session.keys_one_by_one({"5", "Enter", "5", "Enter"}, std::chrono::milliseconds(60));
    ASSERT_TRUE(eventually([] { return read_file("PROVVI25.001").substr(0, 10) == "5    5    "; }))
        << session.screen();
    session.keys_one_by_one({"F1", "F1"}, std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_NE(session.row(10).find("\u2502 5.00\u2502     \u2502"), std::string::npos) << session.row(10);
    session.keys({"Escape"});

    // The password "abc": stored coded, never on the screen.
    ASSERT_TRUE(session.shows("F2 Categorie")) << session.screen();
    session.keys({"F9"});
    ASSERT_TRUE(session.shows("PassWord [S/N]")) << session.screen();
    session.keys_one_by_one({"S", "Enter", "Enter", "a", "b", "c"}, std::chrono::milliseconds(30));
    EXPECT_EQ(session.screen().find("abc"), std::string::npos);
    session.keys({"Enter"});
    ASSERT_TRUE(eventually([] {
        const std::string lk = read_file("INDLK.DAT");
        return lk.size() == 21 && lk[0] == 'S' && lk.substr(4, 7) == std::string(7, ' ') && lk[1] != ' ';
    })) << session.screen();
    EXPECT_NE(read_file("INDLK.DAT").substr(1, 3), "abc");
}

TEST(SetupdeskUsage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "setupdesk").string(), {"PARAM"});
}

}  // namespace
}  // namespace qira::setupdesk::testing
