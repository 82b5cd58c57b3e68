// End-to-end: oilbook09 on a real terminal inside a private tmux server.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "programs/oilbook09/tests/register_fixture.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/usage.h"

namespace qira::oilbook09::testing {
namespace {

using testsupport::TmuxSession;

namespace fs = std::filesystem;
using namespace archives;

void archive_party_count(Register09Company& company, long n) {
    PartyCounters c;
    c.party_count = Num{std::to_string(n), static_cast<float>(n)};
    company.put(PartyCounters_slot, 1, c, W_1);
}

float stored(const std::string& record, size_t offset, size_t width) {
    return archives::read_single(record.substr(offset, width));
}

// From the movement date to the second note: a load "C" of `kg` kg of
// article 7, category 2, tank 1, for customer 1 (Enter on the last note saves).
std::vector<std::string> load_keys(const std::string& kg) {
    std::vector<std::string> keys = {"Enter", "Enter", "Enter", "1", "Enter", "Enter", "C", "Enter",
                                     "C", "0", "Enter"};
    for (char c : kg) keys.push_back(std::string(1, c));
    keys.insert(keys.end(), {"Enter", "Enter", "Enter", "2", "Enter", "7", "Enter", "1", "Enter"});
    for (int i = 0; i < 14; ++i) keys.push_back("Enter");
    return keys;
}

class OilBook09Tmux : public oilregister::testing::RegisterWalk {
protected:
    OilBook09Tmux() : RegisterWalk("oilbook09") {}
};

// A load entered moves the article's loads; changed, the difference; the
// count goes below the last movement only with a refusal; cancelled, the
// record is emptied in place and the loads go back.
TEST_F(OilBook09Tmux, MovementEnteredChangedRefusedCountAndCancelled) {
    Register09Company company;
    TmuxSession s("oilbook09", "moves");
    ASSERT_TRUE(open_movements(company, s));
    s.keys_one_by_one({"Enter"});
    s.keys_one_by_one(load_keys("100"), std::chrono::milliseconds(25));
    ASSERT_TRUE(s.shows("[   1]")) << s.screen();

    const std::string move = company.record(archives::Morego_slot, 1);
    ASSERT_EQ(move.size(), 300u) << s.screen();
    EXPECT_EQ(move.substr(0, 6), "021109");
    EXPECT_EQ(move.substr(17, 5), "1    ");
    EXPECT_EQ(move.substr(22, 6), "CC0   ");
    EXPECT_EQ(move.substr(28, 9), "100      ");
    EXPECT_EQ(move.substr(151, 2), "1 ");
    EXPECT_EQ(move.substr(298), "\r\n");
    std::string counters = company.record(archives::Indfat_slot, 1);
    EXPECT_EQ(counters.substr(0, 5), "0    ");
    EXPECT_EQ(counters.substr(57, 5), "1    ");
    EXPECT_EQ(counters.substr(97, 6), "42    ");  // no operation progressive in this edition
    EXPECT_FLOAT_EQ(stored(company.record(archives::Artico_slot, 7), 90, 10), 100);

    // Movement 1 again, dated 30/11/09 over its 02/11/09 on the same cells,
    // its kilograms from 100 to 80: the loads lose 20.
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("ROSSI MARIO")) << s.screen();
    ASSERT_TRUE(testsupport::type_date(s, 6, 3, "301109"));
    std::vector<std::string> change = {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter",
                                       "BSpace", "BSpace", "BSpace", "8", "0", "Enter"};
    for (int i = 0; i < 19; ++i) change.push_back("Enter");
    s.keys_one_by_one(change, std::chrono::milliseconds(25));
    ASSERT_TRUE(s.shows("Movimento:")) << s.screen();
    ASSERT_TRUE(testsupport::eventually([&] {
        return stored(company.record(archives::Artico_slot, 7), 90, 10) == 80;
    })) << s.screen() << company.record(archives::Morego_slot, 1) << "|"
        << company.record(archives::Artico_slot, 7).substr(80, 40);
    EXPECT_EQ(company.record(archives::Morego_slot, 1).substr(0, 6), "301109");

    // F1: a count of 0 would hide movement 1.
    ASSERT_TRUE(count_of_zero_refused(s));
    EXPECT_EQ(company.record(archives::Indfat_slot, 1).substr(57, 5), "1    ");

    // F3 on the date, "S": the record emptied in place, the loads back to 0.
    ASSERT_TRUE(movement_one_cancelled(s));
    ASSERT_TRUE(testsupport::eventually([&] {
        return stored(company.record(archives::Artico_slot, 7), 90, 10) == 0;
    })) << s.screen();
    const std::string cancelled = company.record(archives::Morego_slot, 1);
    EXPECT_EQ(cancelled.substr(0, 28), std::string(28, ' '));
    EXPECT_EQ(company.record(archives::Indfat_slot, 1).substr(57, 5), "1    ");

    ASSERT_TRUE(back_to_main_screen(s));
    s.keys_one_by_one({"Escape"});
    s.wait_for_exit_to_main_menu();
}

// F8 on the tank field lists the tanks in the terminal's own work file.
TEST_F(OilBook09Tmux, TankListOfTheMovementFormIsTheTerminals) {
    Register09Company company;
    Qterm terminal;
    terminal.terminal_number = " 7";
    company.put(Qterm_slot, 1, terminal, W_91);
    TmuxSession s("oilbook09", "tanks");
    ASSERT_TRUE(open_movements(company, s));
    s.keys_one_by_one({"Enter"});
    // As a load of 100 kg of article 7 in category 2, to the tank field.
    std::vector<std::string> keys = load_keys("100");
    keys.resize(keys.size() - 16);  // up to the article, Enter
    keys.push_back("F8");
    s.keys_one_by_one(keys, std::chrono::milliseconds(25));
    ASSERT_TRUE(testsupport::eventually([&] { return fs::exists(company.work() / "CISTERNE7.CSV"); })) << s.screen();
    EXPECT_FALSE(fs::exists(company.work() / "CISTERNE.CSV"));
}

// A trial run writes the work files and changes nothing; a definitive run
// copies them into C:\TELE, advances the send state and marks only the
// party that was written; the viewer shows the record.
TEST_F(OilBook09Tmux, TrialAndDefinitiveUploadRunsAndTheViewer) {
    Register09Company company;
    company.invoice(1, 1, "021109", "1234.5");
    {
        archive_party_count(company, 2);
        Party no_town;
        no_town.party_name = "BIANCHI LUC\x85";  // the list in the editor shows the letter
        no_town.party_address = "VIA PO 2";
        no_town.party_tax_code = "BNCLCU80A01H501X";
        company.archive().set_party_type(1);
        company.put(Party_slot, 2, no_town, W_2);
    }
    TmuxSession s("oilbook09", "upload");
    ASSERT_TRUE(open(company, s));
    for (const char* mode : {"P", "D"}) {
        s.keys_one_by_one({"Enter"});
        ASSERT_TRUE(s.shows("Prova/Definitivo")) << s.screen();
        s.keys_one_by_one({"Enter", "Enter", "Enter", "BSpace", mode, "Enter"});
        ASSERT_TRUE(s.shows("PROCEDO")) << s.screen();
        ASSERT_TRUE(s.shows("01234567890_20091102_00001_OPERREGI.TXT")) << s.screen();
        s.keys_one_by_one({"Enter"});
        ASSERT_TRUE(s.shows("elaborazione completata")) << s.screen();
        const std::string tele = testsupport::read_file("TELE.TXT");
        ASSERT_EQ(tele.size(), 925u) << s.screen();
        EXPECT_EQ(tele.substr(68, 10), "        S1");
        EXPECT_EQ(tele.substr(678, 12), "000000123450");
        EXPECT_EQ(tele.substr(921), "I;\r\n");
        const std::string anag = testsupport::read_file("ANAG.TXT");
        ASSERT_EQ(anag.size(), 660u);
        EXPECT_EQ(anag.substr(17, 2), "CL");
        EXPECT_EQ(anag.substr(657), "*\r\n");
        EXPECT_NE(testsupport::read_file("FILERR.TXT").find("Cliente  :    2-BIANCHI LUC\xc3\xa0-BNCLCU80A01H501X [manca comune"),
                  std::string::npos);
        const std::filesystem::path sent = company.root() / "C" / "TELE";
        const bool definitive = std::string(mode) == "D";
        EXPECT_EQ(std::filesystem::exists(sent / "01234567890_20091102_00001_OPERREGI.TXT"), definitive);
        EXPECT_EQ(std::filesystem::exists(sent / "01234567890_20091102_00001_ANAGFCTO.TXT"), definitive);
        const std::string first = company.record(Party_slot, 1), second = company.record(Party_slot, 2);
        EXPECT_EQ(first.substr(492, 1), definitive ? "X" : " ");
        EXPECT_EQ(first.substr(452, 6), definitive ? "021109" : "      ");
        EXPECT_EQ(second.substr(492, 1), " ");  // not written, so not marked
        const std::string state = company.record(Lastdate_slot, 1);
        if (definitive) {
            ASSERT_EQ(state.size(), 865u);
            EXPECT_EQ(state.substr(68, 11), "0211091    ");
        } else {
            EXPECT_TRUE(state.size() < 79 || state.substr(68, 11) == std::string(11, ' ')) << state.substr(68, 11);
        }
        ASSERT_TRUE(company.close_run(s));
    }
    // F4: the movements viewer, record 1 of 1.
    s.keys_one_by_one({"F4"});
    ASSERT_TRUE(s.shows("File: TELE.TXT")) << s.screen();
    ASSERT_TRUE(s.shows("[   1]")) << s.screen();
    EXPECT_NE(s.screen().find("        S1"), std::string::npos) << s.screen();
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Mese da elaborare", "File: TELE.TXT")) << s.screen();
    s.keys_one_by_one({"Escape"});
    s.wait_for_exit_to_main_menu();
}

// The paper register of November: the opening balances carried, the
// invoice of 0.3 kg printed as 1, no registry PIN; then the sheets 5 to 7.
TEST_F(OilBook09Tmux, PaperRegisterAndNumberedSheetsAsPdf) {
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    Register09Company company;
    company.invoice(1, 1, "021109", "0.3");
    {
        Ripox r;
        for (auto& v : r.opening_values) v = Num{"0", 0};
        r.opening_values[0] = Num{"1000", 1000};
        r.opening_values[1] = Num{"200", 200};
        company.put(Ripox_slot, 1, r, W_20);
    }
    const fs::path tools = company.work().parent_path() / "tools";
    fs::create_directories(tools);
    testsupport::write_file(tools / "lp", "#!/bin/sh\nfor f; do last=\"$f\"; done\ncp \"$last\" PRINTED.PDF\n");
    testsupport::write_file(tools / "lpstat", "#!/bin/sh\necho 'ufficio accepting requests'\n");
    for (const char* tool : {"lp", "lpstat"}) fs::permissions(tools / tool, fs::perms::owner_all);
    TmuxSession s("oilbook09", "paper");
    ASSERT_TRUE(open(company, s, tools));
    s.keys_one_by_one({"F6"});
    ASSERT_TRUE(s.shows("Dalla Data [ggmmaa]:")) << s.screen();
    s.keys_one_by_one({"Enter", "Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(company.work() / "PRINTED.PDF")) << s.screen();
    std::string text = testsupport::run_program({"pdftotext", "-layout", (company.work() / "PRINTED.PDF").string(), "-"}, true);
    // The cells as the text of each line holds them (the layout mode spaces
    // the columns its own way).
    auto cells_of = [&](const std::string& marker) {
        const size_t at = text.find(marker);
        if (at == std::string::npos) return std::vector<std::string>{};
        const std::string line = text.substr(at, text.find('\n', at) - at);
        std::vector<std::string> cells;
        size_t from = 0;
        for (size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
            cells.push_back(archives::trim(line.substr(from, bar - from)));
        cells.push_back(archives::trim(line.substr(from)));
        return cells;
    };
    const std::vector<std::string> carried = cells_of("riporto pagina precedente");
    ASSERT_GE(carried.size(), 4u) << text;
    EXPECT_EQ(carried[2], "800") << text;  // exclusive extra virgin bulk: 1000 - 200
    const std::vector<std::string> entry = cells_of("02/11/09");
    ASSERT_GE(entry.size(), 10u) << text;
    EXPECT_EQ(entry[3], "S1") << text;
    EXPECT_EQ(entry[4], "ROSSI MARIO") << text;
    EXPECT_EQ(entry[5], "CIS1") << text;
    EXPECT_EQ(entry[6], "") << text;
    EXPECT_EQ(entry[7], "1") << text;  // 0.3 kg unloaded counts as 1
    const std::vector<std::string> closing = cells_of("saldo di fine pagina");
    ASSERT_GE(closing.size(), 4u) << text;
    EXPECT_EQ(closing[2], "799") << text;
    EXPECT_EQ(text.find("PIN9876543"), std::string::npos) << text;
    fs::remove(company.work() / "PRINTED.PDF");

    ASSERT_TRUE(s.shows("Mese da elaborare")) << s.screen();
    s.keys_one_by_one({"F6"});
    ASSERT_TRUE(s.shows("Dalla Data [ggmmaa]:")) << s.screen();
    s.keys_one_by_one({"F9"});
    ASSERT_TRUE(s.shows("NUMERAZIONE FOGLI")) << s.screen();
    // 7 to 5 is asked again; 5 to 7 with the decree.
    s.keys_one_by_one({"BSpace", "7", "Enter", "BSpace", "5", "Enter"});
    ASSERT_TRUE(s.shows("AL FOGLIO NUMERO")) << s.screen();
    s.keys_one_by_one({"Up", "BSpace", "5", "Enter", "BSpace", "7", "Enter", "BSpace", "S", "Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(company.work() / "PRINTED.PDF")) << s.screen();
    text = testsupport::run_program({"pdftotext", "-layout", (company.work() / "PRINTED.PDF").string(), "-"}, true);
    for (const char* page : {"Pagina:   5", "Pagina:   6", "Pagina:   7"})
        EXPECT_NE(text.find(page), std::string::npos) << page << text;
    EXPECT_EQ(text.find("Pagina:   8"), std::string::npos) << text;
    // The certificate's own font: read in the order it was written.
    text = testsupport::run_program({"pdftotext", (company.work() / "PRINTED.PDF").string(), "-"}, true);
    EXPECT_NE(text.find("DI NUMERO 3 PAGINE"), std::string::npos) << text;
    // The numbers of the certificate, as the print file holds them.
    std::string pcl;
    for (const auto& entry : fs::directory_iterator(company.work()))
        if (entry.path().filename().string().starts_with("LASER") && entry.path().extension() != ".PDF")
            pcl += testsupport::read_file(entry.path());
    EXPECT_NE(pcl.find("DALLA N. 5 ALLA N. 7 E VIDIMATE PRIMA DELL'USO."), std::string::npos);
    EXPECT_EQ(text.find("PIN9876543"), std::string::npos) << text;
    s.keys_one_by_one({"Escape"});
}

// Without a printer queue the register meant for the printer asks where to
// go, and its PDF is shown by the viewer.
TEST_F(OilBook09Tmux, PaperRegisterWithoutAPrinterIsOfferedAsAPdf) {
    Register09Company company;
    company.invoice(1, 1, "021109", "0.3");
    const fs::path tools = company.work().parent_path() / "tools";
    fs::create_directories(tools);
    testsupport::write_file(tools / "lp", "#!/bin/sh\ntouch LP-CALLED\nexit 1\n");
    testsupport::write_file(tools / "lpstat", "#!/bin/sh\necho 'lpstat: No destinations added.' >&2\n");
    testsupport::write_file(tools / "xdg-open", "#!/bin/sh\ncp \"$1\" SHOWN.PDF\necho \"$1\" > SHOWN.TXT\n");
    for (const char* tool : {"lp", "lpstat", "xdg-open"}) fs::permissions(tools / tool, fs::perms::owner_all);
    TmuxSession s("oilbook09", "no-printer");
    ASSERT_TRUE(open(company, s, tools));
    s.keys_one_by_one({"F6"});
    ASSERT_TRUE(s.shows("Dalla Data [ggmmaa]:")) << s.screen();
    s.keys_one_by_one({"Enter", "Enter"});
    s.wait_for("Stampo [Si/No/Vid/Las/Win/pdF]:");
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(company.work() / "SHOWN.TXT")) << s.screen();
    EXPECT_NE(testsupport::read_file(company.work() / "SHOWN.TXT").find("LASER"), std::string::npos);
    EXPECT_EQ(testsupport::read_file(company.work() / "SHOWN.PDF").substr(0, 5), "%PDF-");
    EXPECT_FALSE(fs::exists(company.work() / "LP-CALLED"));
    EXPECT_EQ(s.screen().find("lp e' terminato"), std::string::npos) << s.screen();
    s.keys_one_by_one({"Escape"});
}

TEST(Oilbook09Usage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "oilbook09").string(), {"2009"});
}

}  // namespace
}  // namespace qira::oilbook09::testing
