// End-to-end: tankdesk on a real terminal inside a private tmux server. A
// tank is created on its card, loaded twice (1000 kg at 0.3, then 1000 kg at
// 0.5) and its acidity blended; the tank check (F8) keeps both loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "programs/tankdesk/tests/tank_folder.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::tankdesk::testing {
namespace {

namespace fs = std::filesystem;
using namespace archives;
using testsupport::TmuxSession;

// Each walk runs on a folder of its own; the suite's programs are looked
// for in `bin_dir` first.
class TankDeskTmux : public testsupport::ProgramWalk {
protected:
    TankDeskTmux() : ProgramWalk("tankdesk") {}
    bool start(const TmuxSession& session, const fs::path& bin_dir = QIRA_BIN_DIR) const {
        return ProgramWalk::start(session, mill, 120, 50, {"-e", "QIRA_BIN_DIR=" + bin_dir.string()});
    }
    // Started and at the main loop.
    bool open(const TmuxSession& session, const fs::path& bin_dir = QIRA_BIN_DIR) const {
        return start(session, bin_dir) && session.shows("Mov Mag");
    }
    // F2 in the main loop opens the movements.
    static bool movements(const TmuxSession& session) {
        session.keys_one_by_one({"F2"});
        return session.shows("MOVIMENTI DI MAGAZZINO");
    }

    TankFolder mill{"qira-tankdesk"};
};

std::vector<std::string> typed(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.push_back(c == ' ' ? "Space" : std::string(1, c));
    keys.push_back("Enter");
    return keys;
}

// Stand-ins for the printer commands, in a tools folder searched first: lp
// keeps what it is given as PRINTED.PDF, lpstat names a queue or none, and
// the viewer keeps what it is shown as SHOWN.PDF.
fs::path printer_tools(const TankFolder& mill, bool queue) {
    const fs::path tools = mill.work().parent_path() / "tools";
    fs::create_directories(tools);
    testsupport::write_file(tools / "lp", "#!/bin/sh\nfor f; do last=\"$f\"; done\ncp \"$last\" PRINTED.PDF\n");
    testsupport::write_file(tools / "lpstat", queue ? "#!/bin/sh\necho 'ufficio accepting requests'\n"
                                                    : "#!/bin/sh\necho 'lpstat: No destinations added.' >&2\n");
    testsupport::write_file(tools / "xdg-open", "#!/bin/sh\ncp \"$1\" SHOWN.PDF\n");
    for (const char* tool : {"lp", "lpstat", "xdg-open"}) fs::permissions(tools / tool, fs::perms::owner_all);
    return tools;
}

std::string pdf_text(const fs::path& pdf) {
    return testsupport::run_program({"pdftotext", "-layout", pdf.string(), "-"}, true);
}

// From the movement number: a new load into tank 1 for customer 1, dated
// `date` (empty: the work date). With `save` false the last Enter, which
// saves it, is not sent.
void new_load(const TmuxSession& s, const std::string& acidity, const std::string& kg, bool save = true,
              const std::string& date = "") {
    std::vector<std::string> keys = {"Enter"};
    for (const std::string& field : {std::string("CA"), date, std::string(), std::string("D1"),
                                     std::string("1"), std::string("2"), std::string("1"), acidity, kg,
                                     std::string("2.5"), std::string("PRIMA SPREMITURA")}) {
        const std::vector<std::string> k = typed(field);
        keys.insert(keys.end(), k.begin(), k.end());
    }
    if (!save) keys.pop_back();
    s.keys_one_by_one(keys, std::chrono::milliseconds(30));
}

TEST_F(TankDeskTmux, TankCreatedLoadedTwiceBlendedAndKeptByTheTankCheck) {
    TmuxSession s("tankdesk", "tanks");
    ASSERT_TRUE(open(s)) << s.screen();
    ASSERT_TRUE(s.shows("Cisterna:")) << s.screen();

    // A new tank: Enter on the empty number, then its card.
    std::vector<std::string> keys = {"Enter"};
    for (const std::string& field : {std::string("SERBATOIO UNO"), std::string(), std::string(), std::string(),
                                     std::string(), std::string()}) {
        const std::vector<std::string> k = typed(field);
        keys.insert(keys.end(), k.begin(), k.end());
    }
    s.keys_one_by_one(keys, std::chrono::milliseconds(30));
    ASSERT_TRUE(s.shows("CATEGORIA")) << s.screen();
    s.keys_one_by_one({"1", "2", "Enter"});  // 12 is no category
    s.keys_one_by_one({"BSpace", "BSpace", "2", "Enter"});
    ASSERT_TRUE(s.shows("Olio Extravergine di Oliva")) << s.screen();
    s.keys_one_by_one({"Y", "Enter", "BSpace", "Enter", "Enter", "Enter", "Enter"});
    s.keys_one_by_one(typed("10000"), std::chrono::milliseconds(30));
    ASSERT_TRUE(s.shows("[    1 ]")) << s.screen();
    const Cister created = mill.saved_tank(1);
    EXPECT_EQ(trim(created.tank_description), "SERBATOIO UNO");
    EXPECT_EQ(trim(created.tank_category.text), "2");
    EXPECT_EQ(trim(created.tank_organic), "");
    EXPECT_FLOAT_EQ(created.tank_capacity.value, 10000);

    // Two loads of 1000 kg, at 0.3 and at 0.5.
    ASSERT_TRUE(movements(s)) << s.screen();
    new_load(s, "0.3", "1000");
    ASSERT_TRUE(s.shows("[     1 ]")) << s.screen();
    new_load(s, "0.5", "1000");
    ASSERT_TRUE(s.shows("[     2 ]")) << s.screen();
    EXPECT_EQ(mill.saved_move(1).tank_move_lot, "0001 045 25 ");
    EXPECT_EQ(trim(mill.saved_move(2).tank_move_kind), "CA");
    Cister loaded = mill.saved_tank(1);
    EXPECT_FLOAT_EQ(loaded.tank_load_kg.value, 2000);
    EXPECT_NEAR(read_single(loaded.tank_acidity), 0.4f, 1e-5);

    // The tank check recomputes the loads and keeps both movements.
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Mov Mag", "MOVIMENTI DI MAGAZZINO")) << s.screen();
    s.keys_one_by_one({"F8"});
    ASSERT_TRUE(s.shows("SERBATOIO UNO")) << s.screen();
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Mov Mag")) << s.screen();
    loaded = mill.saved_tank(1);
    EXPECT_FLOAT_EQ(loaded.tank_load_kg.value, 2000);
    EXPECT_NEAR(read_single(loaded.tank_acidity), 0.4f, 1e-5);
    s.keys_one_by_one({"Escape"});
}

// Movements dated across the year: every day that exists is saved with its
// date; a day that does not is refused and the field stays open for another.
TEST_F(TankDeskTmux, MovementsDatedAcrossTheYear) {
    mill.tanks();
    TmuxSession s("tankdesk", "dates");
    ASSERT_TRUE(open(s)) << s.screen();
    ASSERT_TRUE(movements(s)) << s.screen();
    const std::vector<std::string> saved = {"150325", "310125", "280225", "290224", "010325", "300425", "311225"};
    for (size_t i = 0; i < saved.size(); ++i) {
        new_load(s, "0.3", "10", true, saved[i]);
        ASSERT_TRUE(s.shows("[     " + std::to_string(i + 1) + " ]")) << saved[i] << "\n" << s.screen();
    }
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(trim(mill.saved_move(static_cast<long>(i + 1)).tank_move_date), saved[i]);

    // Refused: the field keeps asking; 15/03/25 typed then is saved.
    s.keys_one_by_one({"Enter"});
    s.keys_one_by_one(typed("CA"));
    for (const char* wrong : {"290225", "310425", "320125", "000325", "311325"}) {
        s.keys_one_by_one(typed(wrong), std::chrono::milliseconds(30));
        ASSERT_TRUE(s.shows("Data non valida")) << wrong << "\n" << s.screen();
        s.keys_one_by_one({"Enter"});
        ASSERT_TRUE(s.shows("MOVIMENTI DI MAGAZZINO", "Data non valida")) << s.screen();
    }
    for (const char* field : {"150325", "", "D1", "1", "2", "1", "0.3", "10", "2.5", "ULTIMO"})
        s.keys_one_by_one(typed(field), std::chrono::milliseconds(30));
    ASSERT_TRUE(s.shows("[     8 ]")) << s.screen();
    EXPECT_EQ(trim(mill.saved_move(8).tank_move_date), "150325");
    EXPECT_EQ(trim(mill.saved_move(8).tank_move_note), "ULTIMO");
    s.keys_one_by_one({"Escape", "Escape"});
}

// With shared tanks the start takes each tank's master data from CARCIS;
// a line of eight values leaves its tank alone and is named.
TEST_F(TankDeskTmux, SharedTanksTakeTheirMasterDataFromTheOilMillFile) {
    mill.share_tanks();
    const std::string second_before = testsupport::read_file(mill.work() / "CISTER25.DAT").substr(200, 200);
    testsupport::write_file(mill.work() / "CARCIS",
                            "2,X,,X,,25000,SERBATOIO UNO,NOTE,S01\r\n1,,,,,5000,DUE,NOTE\r\n");
    TmuxSession s("tankdesk", "shared");
    ASSERT_TRUE(start(s));
    ASSERT_TRUE(s.shows("riga 2")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Le Cisterne di Olvenio sono condivise")) << s.screen();
    const Cister first = mill.saved_tank(1);
    EXPECT_EQ(trim(first.tank_description), "SERBATOIO UNO");
    EXPECT_EQ(first.tank_capacity.text.substr(0, 5), "25000");
    EXPECT_EQ(first.tank_organic, "X");
    EXPECT_EQ(first.tank_pdo, "X");
    EXPECT_EQ(trim(first.tank_code), "S01");
    EXPECT_FLOAT_EQ(first.tank_load_kg.value, 700);
    EXPECT_EQ(trim(first.tank_acidity), "0.35");
    EXPECT_EQ(testsupport::read_file(mill.work() / "CISTER25.DAT").substr(200, 200), second_before);
    s.keys_one_by_one({"Escape"});
}

// Two terminals save a new movement into tank 1 at the same moment: each
// gets a number of its own and the tank's loads are the sum of both.
TEST_F(TankDeskTmux, TwoTerminalsSavingAtOnceGetDistinctNumbers) {
    mill.tanks();
    TmuxSession a("tankdesk", "first"), b("tankdesk", "second");
    ASSERT_TRUE(start(a));
    ASSERT_TRUE(start(b));
    for (const TmuxSession* s : {&a, &b}) ASSERT_TRUE(s->shows("Mov Mag") && movements(*s)) << s->screen();
    // Both forms filled up to the note, then Enter on both at once.
    new_load(a, "0.3", "300", false);
    new_load(b, "0.5", "200", false);
    ASSERT_TRUE(a.shows("PRIMA SPREMITURA")) << a.screen();
    ASSERT_TRUE(b.shows("PRIMA SPREMITURA")) << b.screen();
    a.keys({"Enter"});
    b.keys({"Enter"});
    ASSERT_TRUE(a.shows("[     ")) << a.screen();
    ASSERT_TRUE(testsupport::wait_for_file(mill.work() / "MOVCIST.DAT"));
    for (int i = 0; i < 50 && mill.saved_tank(1).tank_load_kg.value < 1200; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Movcist first = mill.saved_move(1), second = mill.saved_move(2);
    EXPECT_EQ(trim(first.tank_move_kind), "CA");
    EXPECT_EQ(trim(second.tank_move_kind), "CA");
    EXPECT_NE(trim(first.tank_move_kg), trim(second.tank_move_kg));  // neither overwrote the other
    EXPECT_FLOAT_EQ(mill.saved_tank(1).tank_load_kg.value, 700 + 300 + 200);
    a.keys_one_by_one({"Escape", "Escape"});
    b.keys_one_by_one({"Escape", "Escape"});
}

// F3 in the main loop prints the stock situation; the print job's PDF is
// what the printer gets, and the next keys go to the tank number. F7 opens
// the articles per oil kind.
TEST_F(TankDeskTmux, StockSituationPrintedAsAPdf) {
    mill.tanks();
    TmuxSession s("tankdesk", "print");
    ASSERT_TRUE(open(s, printer_tools(mill, true))) << s.screen();
    s.keys_one_by_one({"F3"});
    ASSERT_TRUE(testsupport::wait_for_file(mill.work() / "PRINTED.PDF")) << s.screen();
    if (testsupport::on_path("pdftotext")) {
        const std::string text = pdf_text(mill.work() / "PRINTED.PDF");
        EXPECT_NE(text.find("SITUAZIONE MAGAZZINO alla data 14/02/25"), std::string::npos) << text;
        EXPECT_NE(text.find("VECCHIA 1"), std::string::npos) << text;
    }
    ASSERT_TRUE(s.shows("Mov Mag")) << s.screen();
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("VECCHIA 1")) << s.screen();
    s.keys_one_by_one({"Escape"});
    // F7: the articles per oil kind; with no articles only 0 is taken.
    s.keys_one_by_one({"F7"});
    ASSERT_TRUE(s.shows("olio extra vergine di oliva bio freddo")) << s.screen();
    s.keys_one_by_one({"Enter", "Escape"});
    ASSERT_TRUE(s.shows("Mov Mag", "ARTICOLI Olvenio")) << s.screen();
    s.keys_one_by_one({"Escape"});
}

// Without a printer queue both prints ask their destination and the PDF is
// shown; lp is never called, and the first key after each print acts. The
// card's movement, dated over the proposed work date, shows its date whole.
TEST_F(TankDeskTmux, WithoutAPrinterThePrintsAreShownAndTheNextKeyActs) {
    mill.tanks();
    TmuxSession s("tankdesk", "no-printer");
    ASSERT_TRUE(open(s, printer_tools(mill, false))) << s.screen();
    ASSERT_TRUE(movements(s)) << s.screen();
    new_load(s, "0.3", "10", false, "300425");
    ASSERT_TRUE(s.shows("PRIMA SPREMITURA")) << s.screen();
    const std::string dated = s.row(6);
    EXPECT_NE(dated.find("\xE2\x94\x82" "30/04/25" "\xE2\x94\x82" "120" "\xE2\x94\x82"), std::string::npos) << dated;
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("[     1 ]")) << s.screen();
    EXPECT_EQ(trim(mill.saved_move(1).tank_move_date), "300425");
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Mov Mag", "MOVIMENTI DI MAGAZZINO")) << s.screen();

    s.keys_one_by_one({"F3"});
    ASSERT_TRUE(s.shows("Stampo [Si/No/Vid/Las/Win/pdF]:")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(mill.work() / "SHOWN.PDF")) << s.screen();
    if (testsupport::on_path("pdftotext")) {
        EXPECT_NE(pdf_text(mill.work() / "SHOWN.PDF").find("SITUAZIONE MAGAZZINO alla data 14/02/25"),
                  std::string::npos);
    }
    ASSERT_TRUE(s.shows("Mov Mag", "Stampo [")) << s.screen();
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("VECCHIA 1")) << s.screen();

    // The card of tank 1 from its description.
    fs::remove(mill.work() / "SHOWN.PDF");
    s.keys_one_by_one({"F3"});
    ASSERT_TRUE(s.shows("Stampo [Si/No/Vid/Las/Win/pdF]:")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(mill.work() / "SHOWN.PDF")) << s.screen();
    if (testsupport::on_path("pdftotext")) {
        const std::string card = pdf_text(mill.work() / "SHOWN.PDF");
        EXPECT_NE(card.find("|30/04/25|   1 ROSSI MARIO"), std::string::npos) << card;
    }
    ASSERT_TRUE(s.shows("Situaz Cis", "Stampo [")) << s.screen();
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Situaz Mag")) << s.screen();
    EXPECT_FALSE(fs::exists(mill.work() / "PRINTED.PDF"));
    EXPECT_EQ(s.screen().find("lp e' terminato"), std::string::npos) << s.screen();
    s.keys_one_by_one({"Escape"});
}

// A new tank's code given with F2 on its description keeps the description
// typed, and the tank saved is the one the code was given to.
TEST_F(TankDeskTmux, TheCodeOfANewTankKeepsItsDescriptionAndNumber) {
    TmuxSession s("tankdesk", "new-code");
    ASSERT_TRUE(open(s)) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Situaz Cis")) << s.screen();
    s.keys_one_by_one({"P", "R", "I", "M", "A", "F2"});
    s.keys_one_by_one({"X", "1", "Enter"});
    ASSERT_TRUE(s.shows("PRIMA")) << s.screen();
    EXPECT_EQ(trim(mill.saved_tank(1).tank_code), "X1");
    // The description stays; the other fields as they are, the capacity
    // last: the form is saved.
    s.keys_one_by_one(std::vector<std::string>(12, "Enter"));
    ASSERT_TRUE(s.shows("Mov Mag", "Situaz Cis")) << s.screen();
    for (int i = 0; i < 250 && trim(mill.saved_tank(1).tank_description).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(trim(mill.saved_tank(1).tank_description), "PRIMA");
    EXPECT_EQ(trim(mill.saved_tank(1).tank_code), "X1");
    EXPECT_EQ(mill.saved_tank(2).tank_code, std::string(10, ' '));
    s.keys_one_by_one({"Escape"});
}

}  // namespace
}  // namespace qira::tankdesk::testing
