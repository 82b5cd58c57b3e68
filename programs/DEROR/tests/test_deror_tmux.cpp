// End-to-end: DEROR on the real terminal back end inside a private tmux
// server, driven by keys as a user would, on the fixture's working folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>

#include "archives/counters.h"
#include "deror_fixture.h"
#include "framework/pcl.h"
#include "testsupport/stray_nuls.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"

namespace qira::deror {
namespace {

namespace fs = std::filesystem;
using testing::DerorFolder;
using testsupport::TmuxSession;

// Every walk runs DEROR on a working folder of its own, written by the
// fixture, from the program's main menu.
class DerorTmux : public testsupport::ProgramWalk {
protected:
    DerorTmux() : ProgramWalk("DEROR") {}

    // As installed: the suite's forms are those of the data folder beside
    // the program (no QIRA_DATA_DIR names another). `with_viewer`: the
    // desktop's viewer stands in as a script that keeps each PDF in out/.
    bool open(bool with_viewer = false) {
        folder.archive().close_all();
        const std::vector<std::string> command =
            with_viewer ? std::vector<std::string>{"env", testsupport::viewer_keeping_pdfs(folder.work()),
                                                   program().string()}
                        : std::vector<std::string>{"env", "-u", "QIRA_DATA_DIR", program().string()};
        if (!start_with(session, folder, 132, 50, command)) return false;
        session.wait_for(main_menu);
        return true;
    }
    // A key of a menu and the title of what it opens.
    void choose(const std::string& key, const std::string& opened) {
        session.keys({key});
        session.wait_for(opened);
    }
    // The main menu again, with the `gone` window off the screen.
    void back_to_main(const std::string& gone) { session.wait_for(main_menu, gone); }
    // ESC on a window that goes back to the main menu.
    void escape_to_main(const std::string& gone = {}) {
        session.keys({"Escape"});
        back_to_main(gone);
    }
    // ESC on the main menu ends the program.
    void leave() {
        session.keys({"Escape"});
        session.wait_for_exit_to_main_menu();
    }

    // The destination prompt of a print: Enter takes the PDF it proposes.
    void answer_the_destination() {
        session.wait_for("Stampo [Si/No/Vid/Las/Win/pdF]:");
        session.keys_one_by_one({"Enter"});
    }
    // The same, the viewer keeping the PDF, then the main menu with `print`
    // off it. Whether the PDF was made.
    bool pdf_printed(const std::string& print) {
        answer_the_destination();
        if (!testsupport::wait_for_file(printed())) {
            ADD_FAILURE() << "no PDF from " << print << "\n" << session.screen();
            return false;
        }
        back_to_main(print);
        return true;
    }
    fs::path printed() const { return folder.work() / "out" / "LASER0001.PDF"; }
    std::string printed_text() const {
        return testsupport::run_program({"pdftotext", "-layout", printed().string(), "-"}, true);
    }

    // The processing register of `month` (two digits), final.
    void print_processing_register(const std::string& month) {
        choose("s", "registro di Lavorazione");
        choose("l", "STAMPA REGISTRO DI LAVORAZIONE DEROR");
        session.keys_one_by_one({month.substr(0, 1), month.substr(1, 1), "Enter", "D", "Enter"});
    }

    // A new movement of supplier 1, whose registry code is made on the
    // way, up to its entry date.
    void new_delivery_up_to_its_date() {
        choose("m", "Peso Lordo");
        session.keys({"Enter"});
        session.keys_one_by_one({"1", "Enter"});
        session.wait_for("Manca il Codice Sian. Lo creo [S/N]:");
        session.keys({"Enter"});
        session.wait_for("20237001");
    }
    // From the bill number: bill number and DDT date as proposed, DDT
    // number 123, up to the transport.
    void ddt_123() {
        session.keys_one_by_one({"Enter", "Enter", "1", "2", "3", "Enter"});
        session.wait_for("TRASPORTO A MEZZO");
    }
    // From the transport: carrier 1, article 1, 1500 kg gross and 500 tare
    // (550.00), saved; `bill` answers whether to print its bill.
    void by_carrier_1000_kg_saved(const std::string& bill) {
        session.keys_one_by_one({"V", "Enter", "1", "Enter"});
        session.wait_for("TRASPORTI VERDI");
        session.keys_one_by_one({"1", "Enter", "1", "5", "0", "0", "Enter", "5", "0", "0", "Enter"});
        session.wait_for("550.00");
        session.keys_one_by_one({"Enter", "Enter", "Enter"});
        session.wait_for("Stampo la Bolletta di Carico della Deror [S/N]:");
        session.keys_one_by_one({bill, "Enter"});
    }
    // Out of the movements, and of the program.
    void leave_the_movements() {
        session.wait_for("Peso Lordo", "Stampo la Bolletta");
        escape_to_main();
        leave();
    }

    // In an account: F2 opens its advances (the account `shown` with them),
    // a new one of `amount` on the work date is saved and the window
    // closed; the account's balance is `balance` then.
    void new_advance(const std::string& amount, const std::string& balance, const std::string& shown = {}) {
        session.keys({"F2"});
        if (!shown.empty()) session.wait_for(shown);
        std::vector<std::string> keys{"Enter"};
        for (char digit : amount) keys.emplace_back(1, digit);
        keys.insert(keys.end(), {"Enter", "Escape"});
        session.keys_one_by_one(keys);
        session.wait_for(balance);
    }

    // The bill lies on the firm's own form and soft font when the working
    // folder holds them, and on a fresh install (none there) on the suite's.
    void delivery_moves_the_counters_and_prints_its_bill(bool own_forms);

    static constexpr const char* main_menu = "Movimenti di entrata deror";
    DerorFolder folder{"deror-tmux"};
    TmuxSession session{"deror"};
};

TEST_F(DerorTmux, StartsOnTheSeasonAndWalksItsMenus) {
    ASSERT_TRUE(open());
    EXPECT_TRUE(session.pane("#{pane_title}").ends_with(".MOVIMENTI DEROR. <Campagna 2324>"))
        << session.pane("#{pane_title}");
    EXPECT_TRUE(session.shows("MENU"));
    for (const char* file : {"INMS2324.001", "MOVS2324.001", "LAVS2324.001"}) {
        ASSERT_TRUE(fs::exists(folder.work() / file)) << file;
        EXPECT_EQ(fs::file_size(folder.work() / file), 0u) << file;
    }
    session.keys({"Down", "Down", "Enter"});
    session.wait_for("registro di Carico deror");
    escape_to_main("registro di Carico");
    choose("c", "CONTEGGI");
    escape_to_main("CONTEGGI");
    leave();
}

void DerorTmux::delivery_moves_the_counters_and_prints_its_bill(bool own_forms) {
    const std::string own_font = "\x1B&f612Y\x1B&f0X\x1B&f1X";
    folder.copy_pdfs_to_out();
    if (own_forms) {
        testsupport::write_file(folder.work() / "fon612.prn", own_font);
        ASSERT_TRUE(framework::pcl_to_pdf("\x1B" "E\x1B&a10R\x1B&a1CMODULO\f", folder.work() / "BOLSAN.PDF").ok);
    }

    ASSERT_TRUE(open());
    new_delivery_up_to_its_date();
    // The entry date typed over the proposed one, on its DD/MM/YY, then
    // whole there; bill number and DDT date (now the entry date's) as
    // proposed; DDT number 123.
    ASSERT_EQ(session.cells(10, 2, 8), "151023  ") << session.screen();
    ASSERT_TRUE(testsupport::type_date(session, 10, 2, "161023"));
    ddt_123();
    EXPECT_EQ(session.cells(10, 14, 8), "16/10/23") << session.row(10);
    by_carrier_1000_kg_saved("S");
    ASSERT_TRUE(testsupport::wait_for_file(printed())) << session.screen();
    leave_the_movements();

    const std::string movs = folder.file("MOVS2324.001");
    ASSERT_EQ(movs.size(), 1000u);
    EXPECT_EQ(movs.substr(0, 16), "16102342/A      ");
    EXPECT_EQ(movs.substr(16, 6), "161023");
    EXPECT_EQ(movs.substr(237, 5), "101  ");
    EXPECT_EQ(folder.file("INMS2324.001"), " 1   ");
    EXPECT_EQ(folder.file("INDFAT23.001").substr(97, 6), "101   ");
    EXPECT_EQ(folder.file("PARS2324.001").substr(47, 5), "42   ");
    EXPECT_EQ(folder.file("ALFORN23.001").substr(497, 10), "20237001  ");
    EXPECT_EQ(archives::read_number(folder.file("FORNIT23.001").substr(292, 10)), 550);
    // The season's first movement, its counters and the supplier's
    // totals are text: no byte left NUL.
    EXPECT_EQ(testsupport::stray_nuls(folder.work()), std::vector<std::string>{});

    const std::string info = testsupport::run_program({"pdfinfo", printed().string()}, true);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
    const std::string text = printed_text();
    EXPECT_NE(text.find("FRANTOIO ROSSI"), std::string::npos) << text;
    EXPECT_NE(text.find("TRASPORTI VERDI"), std::string::npos);
    // The soft font goes first, the firm's or the suite's.
    const std::string font =
        own_forms ? own_font : testsupport::read_file(fs::path(QIRA_BIN_DIR).parent_path() / "share/qira/fon612.prn");
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(folder.file("LASER0001").substr(0, font.size()), font);
    if (own_forms) {
        EXPECT_NE(text.find("MODULO"), std::string::npos);
        return;
    }
    for (const char* label : {"BOLLETTA DI CARICO", "Conferente", "Peso netto Kg", "VETTORE"})
        EXPECT_NE(text.find(label), std::string::npos) << label << "\n" << text;
    EXPECT_FALSE(fs::exists(folder.work() / "BOLSAN.PDF"));  // nothing copied into the folder
    EXPECT_FALSE(fs::exists(folder.work() / "fon612.prn"));
}

TEST_F(DerorTmux, ANewDeliveryMovesTheCountersAndPrintsItsBillOnTheFirmsOwnForms) {
    delivery_moves_the_counters_and_prints_its_bill(true);
}

TEST_F(DerorTmux, ANewDeliveryMovesTheCountersAndPrintsItsBillOnAFreshInstall) {
    delivery_moves_the_counters_and_prints_its_bill(false);
}

// A new season, whose parameters were never saved: its first delivery
// takes bill 1, and every record it writes (the parameters among them) is
// text, with no byte left NUL.
TEST_F(DerorTmux, ANewSeasonsFirstDeliveryTakesBillOne) {
    fs::remove(folder.work() / "PARS2324.001");
    ASSERT_TRUE(open());
    new_delivery_up_to_its_date();
    session.keys_one_by_one({"Enter"});  // the entry date as proposed
    ddt_123();
    by_carrier_1000_kg_saved("N");
    leave_the_movements();

    EXPECT_EQ(folder.file("MOVS2324.001").substr(0, 16), "1510231         ");
    const std::string pars = folder.file("PARS2324.001");
    ASSERT_EQ(pars.size(), archives::Pars_length);
    EXPECT_EQ(pars.substr(47, 5), "1    ");
    EXPECT_EQ(testsupport::stray_nuls(folder.work()), std::vector<std::string>{});
}

TEST_F(DerorTmux, CancelTakesTheDebitBackAndCompactionClosesTheGap) {
    // Three deliveries of supplier 1 by carrier (550.00 each), saved before.
    for (long k = 1; k <= 3; ++k) folder.write_movement(k, "151023", 1, "V", 1, 1500, 500, 100 + k);
    folder.write_count(3);
    archives::Party rossi;
    folder.archive().set_party_type(2);
    folder.archive().O(2);
    folder.archive().get(2, 1);
    archives::L_2(folder.archive().buffer(2), rossi);
    rossi.party_turnover1 = {" 1650", 1650};
    folder.put(2, 1, rossi, archives::W_2);
    archives::PartyAdditional extra;
    folder.archive().O(22);
    folder.archive().get(22, 1);
    archives::L_22(folder.archive().buffer(22), extra);
    extra.registry_code = {"20237001", 20237001.0f};
    folder.put(22, 1, extra, archives::W_22);

    ASSERT_TRUE(open());
    choose("m", "Peso Lordo");
    session.keys_one_by_one({"2", "Enter"});
    session.wait_for("FRANTOIO ROSSI");
    session.keys({"F5"});
    session.wait_for("Vuoi annullare il movimento [SI/NO]:");
    session.keys_one_by_one({"S", "I", "Enter"});
    session.wait_for("Peso Lordo", "Vuoi annullare");
    session.keys({"F5"});
    session.wait_for("Procedo [S/N]:");
    session.keys_one_by_one({"S", "Enter"});
    session.wait_for("[    2]");
    escape_to_main();
    leave();

    EXPECT_EQ(archives::read_number(folder.file("FORNIT23.001").substr(292, 10)), 1100);
    EXPECT_EQ(folder.file("INMS2324.001"), " 2   ");
    const std::string movs = folder.file("MOVS2324.001");
    ASSERT_EQ(movs.size(), 2000u);
    EXPECT_EQ(movs.substr(1000 + 237, 5), "103  ");
    EXPECT_FALSE(fs::exists(folder.work() / "MOVSANXX0001"));
}

TEST_F(DerorTmux, ParametersLeftWithEscChangeNothingAndASaveWritesOnlyWhatChanged) {
    const std::string before = folder.file("PARS2324.001");
    ASSERT_TRUE(open());

    // A yield confirmed, then ESC on the next field: nothing is written.
    choose("p", "PERCENTUALI DI LAVORAZIONE");
    // The editor types over the field: "4.0" over "3.8".
    session.keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "Enter", "4", ".", "0", "Enter"});
    session.wait_for(" 4.00000");
    escape_to_main("PERCENTUALI");
    EXPECT_EQ(folder.file("PARS2324.001"), before);

    // 101 is no percentage, 38 (3.8 without its point) no oil yield; 4 is.
    // Another terminal raises the bill number meanwhile, and the save keeps
    // it.
    choose("p", "PERCENTUALI DI LAVORAZIONE");
    session.keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "Enter", "3", "8", ".", "0", "Enter"});
    session.keys_one_by_one({"1", "0", "1", "Enter"});
    session.keys_one_by_one({"4", ".", "0", "Enter"});
    session.wait_for(" 4.00000");
    {
        archives::Archive other(folder.archive().codes());
        other.O(72);
        archives::change_field(other, 72, 1, "last_bill_number", [](std::string_view) { return "50"; });
    }
    for (int k = 0; k < 10; ++k) session.keys_one_by_one({"Enter"});
    back_to_main("PERCENTUALI");
    leave();

    const std::string after = folder.file("PARS2324.001");
    EXPECT_EQ(archives::read_number(after.substr(17, 10)), 4);
    EXPECT_EQ(after.substr(47, 5), "50   ");
    EXPECT_EQ(after.substr(0, 17), before.substr(0, 17));
    EXPECT_EQ(after.substr(27, 20), before.substr(27, 20));
    EXPECT_EQ(after.substr(52), before.substr(52));
}

TEST_F(DerorTmux, ResetAsksBacksUpAndEmptiesTheSeason) {
    for (long k = 1; k <= 2; ++k) folder.write_movement(k, "151023", 1, "V", 1, 1500, 500, 100 + k);
    folder.write_count(2);
    folder.archive().close_all();
    const std::string movs = folder.file("MOVS2324.001");
    ASSERT_TRUE(open());
    session.keys({"a"});
    const std::string asked = session.wait_for("PROCEDO CON L'ANNULLAMENTO [SI/NO]:");
    EXPECT_NE(asked.find("Prima ne viene fatta una copia."), std::string::npos) << asked;
    EXPECT_EQ(asked.find("irreversibile"), std::string::npos) << asked;
    session.keys({"Enter"});  // "NO"
    back_to_main("PROCEDO");
    EXPECT_EQ(folder.file("MOVS2324.001"), movs);

    choose("a", "PROCEDO CON L'ANNULLAMENTO [SI/NO]:");
    session.keys_one_by_one({"S", "I", "Enter"});
    const std::string shown = session.wait_for("AZZERAMENTO ESEGUITO");
    EXPECT_NE(shown.find("AZZERA_2324_001_"), std::string::npos) << shown;
    session.keys({"Enter"});
    back_to_main("AZZERAMENTO");
    leave();

    for (const char* file : {"INMS2324.001", "MOVS2324.001", "LAVS2324.001"})
        EXPECT_EQ(fs::file_size(folder.work() / file), 0u) << file;
    const fs::path backups = folder.root() / "C" / "QIRA" / "BACKUP";
    ASSERT_TRUE(fs::is_directory(backups));
    EXPECT_EQ(std::distance(fs::directory_iterator(backups), fs::directory_iterator()), 1);
}

TEST_F(DerorTmux, MovementListPrintsTheSelectedMonth) {
    folder.write_movement(1, "011023", 1, "V", 1, 1500, 500, 101);
    folder.write_movement(2, "021023", 2, "M", 0, 700, 200, 102);
    folder.write_count(2);
    ASSERT_TRUE(open(true));
    choose("s", "registro di Carico deror");
    choose("m", "STAMPA MOVIMENTI");
    session.keys_one_by_one({"0", "1", "1", "0", "2", "3", "Enter", "3", "1", "1", "0", "2", "3", "Enter"});
    session.keys_one_by_one({"Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(pdf_printed("STAMPA MOVIMENTI"));
    leave();

    const std::string text = printed_text();
    EXPECT_NE(text.find("LISTA MOVIMENTI - Dalla data: 01/10/23 Alla data: 31/10/23"), std::string::npos) << text;
    EXPECT_NE(text.find("FRANTOIO BIANCHI"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("\\s2\\s+1500\\n")) ||
                std::regex_search(text, std::regex("2 +1500"))) << text;
}

TEST_F(DerorTmux, CarrierAccountCountsTripsAndTakesAnAdvance) {
    for (long k = 1; k <= 3; ++k) folder.write_movement(k, "151023", 1, "V", 1, 1500, 500, 100 + k);
    folder.write_movement(4, "161023", 2, "M", 0, 900, 100, 104);
    folder.write_count(4);
    ASSERT_TRUE(open());
    choose("c", "CONTEGGI");
    choose("v", "CONTEGGI VETTORI");
    // F2 before any account is shown in this visit has no carrier to act on.
    session.keys({"F2"});
    session.keys_one_by_one({"1", "Enter"});
    session.wait_for("N. Viaggi:    3 *   50.00=E     150.00");
    EXPECT_TRUE(session.shows("3000")) << session.screen();  // kg carried
    new_advance("100", "     50.00");
    escape_to_main("CONTEGGI VETTORI");
    leave();

    const std::string mvea = folder.file("MVEA2324.001");
    ASSERT_EQ(mvea.size(), 2000u);
    EXPECT_EQ(mvea.substr(0, 6), "151023");
    EXPECT_EQ(archives::read_number(mvea.substr(240, 10)), 100);
    EXPECT_EQ(testsupport::stray_nuls(folder.work()), std::vector<std::string>{});  // the carrier's first advance
}

TEST_F(DerorTmux, SummaryRowsPrintWholeAndAFinalRegisterStoresItsNumbering) {
    folder.write_movement(1, "011023", 1, "V", 1, 1500, 500, 101);
    folder.write_movement(2, "021023", 1, "V", 1, 2000, 500, 102);
    folder.write_movement(3, "031023", 2, "M", 0, 600, 100, 103);
    folder.write_count(3);
    folder.archive().O(72);
    archives::change_field(folder.archive(), 72, 1, "load_register_last_number", [](std::string_view) { return "10"; });
    archives::change_field(folder.archive(), 72, 1, "load_register_last_print", [](std::string_view) { return "300923"; });
    ASSERT_TRUE(open(true));
    choose("s", "registro di Carico deror");
    choose("f", "STAMPA RIEPILOGO FORNITORI");
    session.keys_one_by_one({"0", "Enter"});
    ASSERT_TRUE(pdf_printed("STAMPA RIEPILOGO"));
    // Every table line of the print file is one line of 226 characters.
    const std::string laser = folder.file("LASER0001");
    size_t table_lines = 0;
    for (size_t at = 0, end; (end = laser.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = laser.substr(at, end - at);
        if (line.starts_with("+-") || line.starts_with("|")) {
            EXPECT_EQ(line.size(), 226u) << line;
            ++table_lines;
        }
    }
    EXPECT_EQ(table_lines, 6u);
    const std::string summary = printed_text();
    EXPECT_TRUE(std::regex_search(summary, std::regex("1 FRANTOIO ROSSI +\\|.* 2500\\|.* 2500\\|.* 2500\\| +2\\|"))) << summary;
    fs::remove(printed());

    // The intake register: a period from the last print date is refused.
    choose("s", "registro di Carico deror");
    choose("c", "STAMPA REGISTRO DI CARICO DEROR");
    session.wait_for("30/09/23");
    // The first print of the run proposes the work date: Enter takes it.
    session.keys_one_by_one({"Enter"});
    session.wait_for("Dalla Data  [ggmmaa]: 15/10/23");
    session.keys_one_by_one({"Up"});
    session.keys_one_by_one({"3", "0", "0", "9", "2", "3", "Enter", "0", "1", "1", "0", "2", "3", "Enter"});
    session.keys_one_by_one({"3", "1", "1", "0", "2", "3", "Enter", "D", "Enter"});
    ASSERT_TRUE(pdf_printed("STAMPA REGISTRO"));
    const std::string text = printed_text();
    const std::string pars = folder.file("PARS2324.001");
    EXPECT_EQ(pars.substr(0, 11), "13   311023");

    // A trial print of the next period stores nothing.
    fs::remove(printed());
    choose("s", "registro di Carico deror");
    choose("c", "31/10/23");
    session.keys_one_by_one({"0", "1", "1", "1", "2", "3", "Enter", "3", "0", "1", "1", "2", "3", "Enter", "P", "Enter"});
    ASSERT_TRUE(pdf_printed("STAMPA REGISTRO"));
    EXPECT_EQ(folder.file("PARS2324.001"), pars);
    leave();
    EXPECT_TRUE(std::regex_search(text, std::regex("11 \\|DDT \\|D1 .*01/10/23 .* 1000 \\|FRANTOIO ROSSI"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("13 \\|DDT \\|D3 .* 500 \\|FRANTOIO BIANCHI"))) << text;
    EXPECT_TRUE(fs::exists(folder.root() / "C" / "QIRA" / "PDF" / "REGISTRO_CARICO_2324_001_011023_311023.PDF"));
}

TEST_F(DerorTmux, ADayOfProcessingLoadsStockAndTheMonthlyRegisterPrintsIt) {
    folder.write_movement(1, "011023", 1, "V", 1, 20500, 500, 101);
    folder.write_count(1);
    ASSERT_TRUE(open(true));
    choose("l", "LAVORAZIONI Campagna 23/24");
    session.wait_for("    200.00");  // the pomace entered on day 1, in quintals
    // Day 15, the work date's, as proposed.
    session.keys_one_by_one({"Enter", "1", "0", "0", "0", "Enter", "Enter"});
    // The crude oil needs a tank of crude pomace oil: tank 1 is refused.
    session.keys_one_by_one({"1", "Enter", "2", "Enter", "Enter", "Enter", "Enter"});
    session.wait_for("1.26");  // the hexane worked out, waiting in its field
    // Another terminal saves day 2 of the same month meanwhile.
    {
        archives::Archive other(folder.archive().codes());
        other.O(archives::Lavs_slot);
        other.locked_update(archives::Lavs_slot, 10, [](archives::Record& r) {
            archives::Lavs month;
            archives::L_73(r, month, {});
            month.day_column0[1] = "700";  // day 2
            archives::W_73(month, r);
        });
    }
    session.keys({"Enter"});
    session.wait_for("     17.00");  // the month's processing: days 1 and 2
    escape_to_main("LAVORAZIONI");

    const std::string lavs = folder.file("LAVS2324.001");
    ASSERT_GE(lavs.size(), 10u * 5000);
    // The season's first processing day, the months before it included.
    EXPECT_EQ(testsupport::stray_nuls(folder.work()), std::vector<std::string>{});
    const std::string october = lavs.substr(9 * 5000, 5000);
    EXPECT_EQ(october.substr(10, 10), "700       ");
    EXPECT_EQ(october.substr(140, 10), "1000      ");
    EXPECT_EQ(archives::read_number(october.substr(450, 10)), 37);
    EXPECT_EQ(archives::read_number(october.substr(1902, 3)), 2);
    const std::string articles = folder.file("ARTICO23.001");
    EXPECT_EQ(archives::read_number(articles.substr(archives::Artico_length + 90, 10)), 37);
    EXPECT_EQ(archives::read_number(articles.substr(90, 10)), 490);
    EXPECT_FLOAT_EQ(static_cast<float>(archives::read_number(articles.substr(2 * archives::Artico_length + 100, 10))),
                    1.26f);
    EXPECT_EQ(archives::read_number(folder.file("CISTER23.001").substr(archives::Cister_length + 50, 10)), 37);

    // The October register, final: its date is stored once the PDF is made.
    print_processing_register("10");
    ASSERT_TRUE(pdf_printed("STAMPA REGISTRO"));
    const std::string text = printed_text();
    EXPECT_NE(text.find("OLEIFICIO PROVA SRL - LAVORAZIONI DEROR"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Campagna: 23/24 - Mese: \\w+ +2023"))) << text;
    const std::string laser = folder.file("LASER0001");
    EXPECT_NE(laser.find("|   1   |    200.00|          |    200.00|          |"), std::string::npos) << laser;
    EXPECT_NE(laser.find("|  15   |          |     10.00|    183.00|      0.37|      4.90|      1.47|"), std::string::npos)
        << laser;
    EXPECT_EQ(folder.file("PARS2324.001").substr(11, 6), "311023");
    EXPECT_TRUE(fs::exists(folder.root() / "C" / "QIRA" / "PDF" / "REGISTRO_LAVORAZIONE_2324_001_311023.PDF"));

    // A final print of September would move the date back: asked first.
    print_processing_register("09");
    session.wait_for("Ultima definitiva 31/10/23. Ristampo [S/N]:");
    session.keys_one_by_one({"Enter", "Escape"});
    back_to_main("STAMPA REGISTRO");
    EXPECT_EQ(folder.file("PARS2324.001").substr(11, 6), "311023");

    // November's final print cannot make its PDF: the date stays.
    fs::remove(folder.work() / "LASER0001.PDF");
    fs::create_directories(folder.work() / "LASER0001.PDF" / "in-the-way");
    print_processing_register("11");
    answer_the_destination();
    session.wait_for("Il PDF da scrivere");
    session.keys({"Enter"});
    back_to_main("STAMPA REGISTRO");
    EXPECT_EQ(folder.file("PARS2324.001").substr(11, 6), "311023");
    leave();
}

TEST_F(DerorTmux, ProcessingMonthsStayInTheSeasonAndFebruaryIsTheSecondYears) {
    folder.write_movement(1, "011023", 1, "V", 1, 20500, 500, 101);
    folder.write_count(1);
    ASSERT_TRUE(open());
    choose("l", "OTTOBRE");
    choose("PageUp", "SETTEMBRE");
    session.keys({"PageUp"});  // September is the season's first month
    choose("PageDown", "OTTOBRE");
    for (const char* month : {"NOVEMBRE", "DICEMBRE", "GENNAIO", "FEBBRAIO"}) choose("PageDown", month);
    // 2024 is a leap year: 29 February is a day of this season.
    session.keys_one_by_one({"2", "9", "Enter", "5", "0", "0", "Enter", "Enter", "2", "Enter"});
    session.keys_one_by_one({"Enter", "Enter", "Enter", "Enter"});
    session.wait_for("TotMes       0.00       5.00");
    escape_to_main("LAVORAZIONI");
    leave();
    EXPECT_EQ(folder.file("LAVS2324.001").substr(5000 + 280, 10), "500       ");
}

TEST_F(DerorTmux, SupplierAccountBalancesDeliveriesAdvancesAndSpentPomace) {
    folder.write_movement(1, "021023", 1, "V", 1, 1500, 500, 101);  // 1000 kg: 550.00
    folder.write_movement(2, "031023", 1, "V", 1, 700, 200, 102);   // 500 kg: 275.00
    folder.write_movement(3, "041023", 2, "M", 0, 900, 100, 103);
    folder.write_count(3);
    archives::Mfoa advances;
    advances.advance_date[0] = "011023";
    advances.advance_amount[0] = testing::num(300);
    folder.put(archives::Mfoa_slot, 1, advances, archives::W_75);
    archives::Mfos spent;
    spent.supply_date[0] = "051023";
    spent.supply_value1[0] = testing::num(1000);
    spent.supply_value2[0] = testing::num(20);
    folder.put(archives::Mfos_slot, 1, spent, archives::W_76);
    ASSERT_TRUE(open());
    choose("c", "CONTEGGI");
    choose("f", "CONTEGGI FORNITORI");
    session.keys({"F2"});  // no account shown yet in this visit: nothing to open
    session.keys_one_by_one({"1", "Enter"});
    session.wait_for("N. Viaggi:    2");
    EXPECT_TRUE(session.shows("Kg. Deror:     1500  = Euro     825.00")) << session.screen();
    EXPECT_TRUE(session.shows("    505.00")) << session.screen();
    // A new advance of 100 on the work date.
    new_advance("100", "    405.00");
    escape_to_main("CONTEGGI FORNITORI");
    // Back in the account, F2 at once opens the advances of the supplier it
    // held, shown first: never another account's.
    choose("c", "CONTEGGI");
    choose("f", "CONTEGGI FORNITORI");
    new_advance("50", "    355.00", "N. Viaggi:    2");
    // The next supplier's first advance and first spent pomace: records
    // new to both files.
    choose("NPage", "FRANTOIO BIANCHI");
    new_advance("20", "     20.00");
    session.keys({"F3"});
    session.keys_one_by_one({"Enter", "4", "0", "0", "Enter", "Enter", "Escape"});
    session.wait_for("  400");
    escape_to_main("CONTEGGI FORNITORI");
    leave();

    const std::string mfoa = folder.file("MFOA2324.001");
    ASSERT_EQ(mfoa.size(), 4000u);
    EXPECT_EQ(mfoa.substr(6, 6), "151023");
    EXPECT_EQ(archives::read_number(mfoa.substr(250, 10)), 100);
    EXPECT_EQ(mfoa.substr(2000, 6), "151023");
    EXPECT_EQ(archives::read_number(mfoa.substr(2000 + 240, 10)), 20);
    ASSERT_EQ(folder.file("MFOS2324.001").size(), 4000u);
    EXPECT_EQ(testsupport::stray_nuls(folder.work()), std::vector<std::string>{});
}

TEST(DerorUsage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "DEROR").string(), {"2025"});
}

}  // namespace
}  // namespace qira::deror
