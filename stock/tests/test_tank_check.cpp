/*
 * Runs LCIST through its three uses: the full check (second argument 1), the lookup (both 0) and
 * the printed report of one tank (third argument its number). The check and the report rest on
 * compute_tank_check, which gathers opening, loads, unloads and oil-mill quantities per tank along
 * with the movement rows; tank_report lays those rows out in pages. The full check then writes
 * CISTERNE.CSV, CISTQ and the tank records. Expected figures depend on the fixture's movements, so
 * a change there shifts most of the texts here.
 */
#include "stock/tank_check.h"

#include <algorithm>

#include "framework/screen_state.h"
#include "platform/console/scripted_backend.h"
#include "stock_fixture.h"
#include "testsupport/scripted_console.h"

namespace qira::stock::testing {
namespace {

class TankCheckTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        context_->settings.oil_mill_link = true;
        context_->settings.oil_mill_folder = "C:\\KOVORA\\";
        write_file(dir_ / "root" / "C" / "KOVORA" / "CISTQ",
                   "1000.00,2 , , , , ,10000.00,,\r\n250.00,2 ,X, , , ,5000.00,,\r\n");
        use_fake_programs();
    }
};

const std::string b30(30, ' ');
const std::string b8(8, ' ');

// Tank 1: opening 2000; CA +500; PR 50 and the transfer 300 out; oil mill 1000.
// Tank 2: transfer 300 in, register load 40; FT 100 out; oil mill 250.
const std::string tank_lines =
    "0  1,C1        ,CISTERNA UNO" + std::string(18, ' ') + "," + b30 +
    ",2 , , , , ,  100.00,   20.00,   10.00,    5.00,    3.50,   31.50,   68.50,   1\r\n"
    "0  2,C2        ,CISTERNA DUE" + std::string(18, ' ') + "," + b30 +
    ",2 ,X, , , ,   50.00,,    2.50,    3.40,    1.00,    4.90,   45.10,   2\r\n";
// The degree sign is the single byte 0xB0, not UTF-8; the comma after it ends the hex escape.
const std::string list_head =
    "N\xB0,Codice,Cisterna,Note,Tipo,Bio,Fre,Dop,Igp,Capacita',Giacenza Iniz,Oleificio,Carico,Scarico,Esistenza,"
    "Disponibilita',Cod\r\n"
    "~5,7|B   ,25      ,25  ,4|  ,4| ,4| ,4| ,4| ,8>       ,9>           ,8>       ,8>    ,8>     ,10>gB    ,"
    "9>I           ,6> \r\n";

TEST_F(TankCheckTest, FullCheckWritesTheListTheQuantitiesAndTheTanks) {
    const TankCheckResult r = LCIST(*context_, 1, 0);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(read_file("CISTERNE.CSV"), list_head + tank_lines);
    // CISTQ leaves out the oil mill's share: 2000 + 500 - 350 = 2150 and 340 - 100 = 240. LEGFRA
    // adds that share itself, so including it here would count it twice.
    EXPECT_EQ(read_file("CISTQ"),
              "   2150.00,2 , , , , ,  10000.00,,\r\n"
              "    240.00,2 ,X, , , ,   5000.00,,\r\n");
    const Cister t1 = read_tank(1), t2 = read_tank(2);
    // Computed quantities are stored with a leading blank and padded to ten characters; the
    // opening keeps the text it was stored with.
    EXPECT_EQ(t1.tank_load_kg.text, " 500      ");
    EXPECT_EQ(t1.tank_unload_kg.text, " 350      ");
    EXPECT_EQ(t1.tank_mill_kg.text, " 1000     ");
    EXPECT_EQ(t1.tank_opening_kg.text, "2000      ");
    EXPECT_EQ(t2.tank_load_kg.text, " 340      ");
    EXPECT_EQ(t2.tank_unload_kg.text, " 100      ");
    // The line naming tank 9 is passed over with a note.
    ASSERT_EQ(r.check.notes.size(), 1u);
    EXPECT_EQ(r.check.notes[0], "Documento 2 riga 3: la cisterna 9 non esiste, riga saltata");
    EXPECT_FALSE(fs::exists("SELEZ"));
}

TEST_F(TankCheckTest, ListTextsKeepTheirColumnsAndTheFolderMayLackItsBackslash) {
    tank(1, "CISTERNA, UNO", 10000, 2000, "2", "");
    context_->settings.oil_mill_folder = "C:\\KOVORA";
    LCIST(*context_, 1, 0);
    const std::string list = read_file("CISTERNE.CSV");
    // The comma in the name becomes a full stop, since the list has no quoting and a comma would
    // shift the columns after it.
    EXPECT_NE(list.find(",CISTERNA. UNO "), std::string::npos) << list;
    EXPECT_FLOAT_EQ(read_tank(1).tank_mill_kg.value, 1000);
}

TEST_F(TankCheckTest, ASecondRunRebuildsTheSameTotals) {
    LCIST(*context_, 1, 0);
    const std::string tanks = read_file(file_of(82));
    LCIST(*context_, 1, 0);
    // Totals are rebuilt from the movements, not added to the stored ones: tank 1's load stays 500
    // instead of growing to 1000.
    EXPECT_EQ(read_file(file_of(82)), tanks);
    EXPECT_EQ(read_file("CISTQ").substr(0, 10), "   2150.00");
}

TEST_F(TankCheckTest, LookupShowsTheListWithTotalsAndReturnsTheChosenTank) {
    struct Case {
        const char* answer;  // nullptr: the tool writes no result file
        int choice;
    };
    for (const Case& c : {Case{"2", 2}, Case{"", -1}, Case{nullptr, -1}, Case{"0", -1}}) {
        SCOPED_TRACE(c.answer ? c.answer : "none");
        if (c.answer) setenv("FAKE_SELEZ", c.answer, 1);
        else unsetenv("FAKE_SELEZ");
        const TankCheckResult r = LCIST(*context_, 0, 0);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.choice, c.choice);
        EXPECT_FALSE(fs::exists("SELEZ"));
    }
    EXPECT_EQ(read_file("RERAZ.ARGS"), "CISTERNE.CSV\nCisterne\n");
    // Unlike the full check, the lookup closes its list with a blank row and the totals, such as
    // 31.50 + 4.90 = 36.40 in stock.
    EXPECT_EQ(read_file("CISTERNE.CSV"),
              list_head + tank_lines + "~,,,,,,,,,,,,,,,\r\n" +
                  "~,TOTALI,,,,,,,,  150.00,   20.00,   12.50,    8.40,    4.50,   36.40,  113.60,\r\n");
}

TEST_F(TankCheckTest, ATerminalKeepsItsOwnListAndAnswer) {
    context_->terminal_suffix = "7";
    setenv("FAKE_SELEZ", "2", 1);
    const TankCheckResult r = LCIST(*context_, 0, 0);
    unsetenv("FAKE_SELEZ");
    EXPECT_EQ(r.choice, 2);
    // The suffix goes into the list name, the answer file name and a third argument for the tool,
    // so two terminals in the same folder do not overwrite each other's files.
    EXPECT_EQ(read_file("RERAZ.ARGS"), "CISTERNE7.CSV\nCisterne\n7\n");
    EXPECT_TRUE(fs::exists("CISTERNE7.CSV"));
    EXPECT_FALSE(fs::exists("CISTERNE.CSV"));
    EXPECT_FALSE(fs::exists("SELEZ7"));
}

TEST_F(TankCheckTest, MissingSearchToolIsReportedAndGivesNoChoice) {
    fs::remove(dir_ / "bin" / "RERAZ");
    setenv("PATH", "/nonexistent", 1);
    const TankCheckResult r = LCIST(*context_, 0, 0);
    EXPECT_EQ(r.choice, -1);
    EXPECT_NE(r.error, "");
    setenv("PATH", "/usr/bin:/bin", 1);
}

TEST_F(TankCheckTest, RegisterMovementOnAMissingTankStopsTheCheckWritingNothing) {
    // Register movement 3 names tank 9, and the last count is raised to 3 so that the check
    // reaches it. A document line with a missing tank is only noted and skipped; a register
    // movement with one stops the check before anything is written.
    register_move(3, "C", "270324", 10, 1, 9, 0, 0);
    counts(4, 1, 1, 3);
    const std::string tanks = read_file(file_of(82));
    const TankCheckResult r = LCIST(*context_, 1, 0);
    EXPECT_EQ(r.check.missing_tank, 9);
    EXPECT_FALSE(fs::exists("CISTERNE.CSV"));
    EXPECT_FALSE(fs::exists("CISTQ"));
    EXPECT_EQ(read_file(file_of(82)), tanks);
}

TEST_F(TankCheckTest, TheStopIsShownUntilAKey) {
    register_move(3, "C", "270324", 10, 1, 9, 0, 0);
    counts(4, 1, 1, 3);
    testsupport::ScriptedConsole scripted({console::Event::key_event(console::Key::Enter)}, 50, 130);
    console::ScriptedBackend& shown = *scripted.backend;
    console::Console& console = *scripted.console;
    framework::ScreenState screen(console);
    context_->screen = &screen;
    LCIST(*context_, 1, 0);
    // The single scripted Enter has been used, so the warning did wait for a key.
    EXPECT_EQ(shown.pending(), 0u);
    const std::string warning = shown.text();
    EXPECT_NE(warning.find("La cisterna 9 non esiste."), std::string::npos) << warning;
    EXPECT_NE(warning.find("Cisterne memorizzate 2"), std::string::npos);
    EXPECT_NE(warning.find("NON E' POSSIBILE PROSEGUIRE CON IL CONTROLLO"), std::string::npos);
    // Closed again: the screen is as it was.
    EXPECT_EQ(console.screen().row_text(12).find("La cisterna"), std::string::npos);
}

TEST_F(TankCheckTest, WithoutTheOilMillLinkTheRecordQuantityStays) {
    context_->settings.oil_mill_link = false;
    LCIST(*context_, 1, 0);
    EXPECT_EQ(read_tank(1).tank_mill_kg.text, std::string(10, ' '));  // as stored: none
    // A tank whose movements cancel out shows empty fields, not zeros.
    register_move(2, "C", "250324", 60, 2, 0, 4, 0);
    line(2, 2, 360, 1, "", 2, "SE");
    LCIST(*context_, 1, 0);
    const std::string list = read_file("CISTERNE.CSV");
    EXPECT_NE(list.find(",2 ,X, , , ,   50.00,,,    3.60,    3.60,,   50.00,   2\r\n"), std::string::npos) << list;
}

TEST_F(TankCheckTest, MovementRowsOfOneTank) {
    const TankCheck c = compute_tank_check(*context_, 1);
    // A row starts with 1 for the opening or 2 for a movement, then the date as year, month, day,
    // so plain text order puts the opening first and the movements by date. The tank number and C
    // (in) or S (out) follow.
    EXPECT_EQ(c.rows, (std::vector<std::string>{
                          "1000000   1CI        2000.00 ",
                          "2240305   1CCC0       500.002",
                          "2240317   1SPL         50.002",
                          "2240320   1S T1       300.002",
                      }));
    // Rows of the first tank only, but every tank's totals.
    EXPECT_FLOAT_EQ(c.tanks[1].loads, 340);
}

TEST_F(TankCheckTest, ReportOfOneTank) {
    const TankCheck c = compute_tank_check(*context_, 2);
    const std::string sep =
        "+--------+---+-----------------+-------+---+-----------+-----------+-----------+   +-----------+\r\n";
    EXPECT_EQ(tank_report(c, 2, context_->company_name, context_->work_date),
              "\x1b&a0R\x1b&a0C" "OLEIFICIO DI PROVA" + std::string(66, ' ') + "Capacita' Kg \r\n" +
                  "SITUAZIONE CISTERNA N.   2 al 31/12/24" + std::string(47, ' ') + "     5000\r\n" + sep +
                  "|DATA MOV|C/S|TIPO MOVIMENTO   |CAUSALE|TIP|Kg   CARICO|Kg  SCARICO|Kg GIACENZA|   |Disponibile|\r\n" +
                  sep +
                  "|15/03/24| S |FATTURA DI VENDIT| VEN   | 2 |      0.00 |    100.00 |   -100.00 |   |   5100.00 |\r\n"
                  "|20/03/24| C |                 | T1    | 2 |    300.00 |      0.00 |    200.00 |   |   4800.00 |\r\n"
                  "|25/03/24| C |                 | T1    | 2 |     40.00 |      0.00 |    240.00 |   |   4760.00 |\r\n" +
                  sep + std::string(45, ' ') + "      340         100\r\n");
}

TEST_F(TankCheckTest, LongReportBreaksEveryNinetyLinesWithAFormFeed) {
    for (long k = 1; k <= 200; ++k) register_move(k, "C", "250324", 1, 2, 0, 0, 0);
    // Only the 200 register movements are counted, so no document adds a row. At 85 rows a page
    // they fill 85 + 85 + 30, which makes three heads and two form feeds between them.
    counts(0, 0, 0, 200);
    const TankCheck c = compute_tank_check(*context_, 2);
    const std::string report = tank_report(c, 2, context_->company_name, context_->work_date);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\f'), 2);
    size_t heads = 0;
    for (size_t at = report.find("SITUAZIONE"); at != std::string::npos; at = report.find("SITUAZIONE", at + 1))
        ++heads;
    EXPECT_EQ(heads, 3u);
    // The first page holds its head and 85 rows, then the separator.
    const size_t first_ff = report.find('\f');
    // 5 head lines + 85 rows + 1 separator = 91.
    EXPECT_EQ(std::count(report.begin(), report.begin() + static_cast<long>(first_ff), '\n'), 91);
}

// Pages of a PDF: its page objects.
size_t pdf_pages(const std::string& pdf) {
    size_t pages = 0;
    // "/Type /Page" also matches the start of "/Type /Pages", the node of the page tree, which is
    // no page and is left out by comparing all 12 characters.
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

TEST_F(TankCheckTest, LongReportPrintsToAPdfWithItsPages) {
    for (long k = 1; k <= 200; ++k) register_move(k, "C", "250324", 1, 2, 0, 0, 0);
    counts(0, 0, 0, 200);
    // The report text stays in LASER, and LASER.PDF is made beside it with the same three pages.
    const TankCheckResult r = LCIST(*context_, 0, 2);
    EXPECT_EQ(r.error, "");
    ASSERT_TRUE(fs::exists("LASER.PDF"));
    EXPECT_EQ(pdf_pages(read_file("LASER.PDF")), 3u);
    EXPECT_NE(read_file("LASER").find("SITUAZIONE CISTERNA N.   2"), std::string::npos);
}

TEST_F(TankCheckTest, ReportWritesNoFile) {
    const std::string tanks = read_file(file_of(82));
    // A report request must not go on into the writing steps of the full check: list, quantities
    // and tank records stay as they were.
    const TankCheckResult r = LCIST(*context_, 0, 5);
    EXPECT_FALSE(fs::exists("CISTERNE.CSV"));
    EXPECT_FALSE(fs::exists("CISTQ"));
    EXPECT_EQ(read_file(file_of(82)), tanks);
}

}  // namespace
}  // namespace qira::stock::testing
