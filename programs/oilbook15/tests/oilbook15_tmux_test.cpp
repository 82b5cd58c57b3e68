// End-to-end: oilbook15 on a real terminal inside a private tmux server.
// A load of 500 kg into tank 2 moves the article and tank totals and takes
// its numbers under the lock, leaving the other counters as another program
// set them meanwhile; cancelled, the totals go back. F11 hands the terminal
// over to ruledesk, which hands it back, in one process. Two terminals
// saving new movements at once get distinct numbers.
#include <gtest/gtest.h>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "programs/oilbook15/tests/register_fixture.h"
#include "testsupport/usage.h"

namespace qira::oilbook15::testing {
namespace {

using testsupport::TmuxSession;

float stored(const std::string& record, size_t offset, size_t width) {
    return archives::read_single(record.substr(offset, width));
}

class OilBook15Tmux : public oilregister::testing::RegisterWalk {
protected:
    OilBook15Tmux() : RegisterWalk("oilbook15") {}
};

TEST_F(OilBook15Tmux, LoadIntoTankTwoThenCancelledAndTheOperationCodeProgramAndBack) {
    RegisterCompany company;
    TmuxSession s("oilbook15", "register");
    ASSERT_TRUE(open(company, s));
    const std::string pid = s.pane("#{pane_pid}");

    s.keys_one_by_one({"F5"});
    ASSERT_TRUE(s.shows("MOVIMENTI REGISTRO CARICO/SCARICO OLI")) << s.screen();
    // Another program raises the document counter while the form is open.
    company.fields(archives::Indfat_slot, 1, {{"doc_count", "9"}});
    company.archive().close_all();
    type_new_load(s, "500", "2", "310125");  // typed over the proposed work date
    ASSERT_TRUE(s.shows("ROSSI MARIO")) << s.screen();
    EXPECT_EQ(s.cells(6, 2, 10), " 31/01/25 ") << s.row(6);
    s.keys_one_by_one({"Enter"});  // Enter on the certificate number saves
    ASSERT_TRUE(s.shows("[   1]")) << s.screen();

    const std::string move = company.record("MOREGO25.DAT", 300, 1);
    ASSERT_EQ(move.size(), 300u);
    EXPECT_EQ(move.substr(0, 6), "310125");
    EXPECT_EQ(move.substr(17, 5), "1    ");
    EXPECT_EQ(move.substr(22, 6), "CA1   ");
    EXPECT_EQ(move.substr(51, 4), "2   ");
    EXPECT_EQ(move.substr(265, 5), "43   ");
    EXPECT_EQ(move.substr(298), "\r\n");
    const std::string counters = company.record("INDFAT25.DAT", 108, 1);
    EXPECT_EQ(counters.substr(0, 5), "9    ");  // the other program's counter stays
    EXPECT_EQ(counters.substr(57, 5), "1    ");
    EXPECT_EQ(counters.substr(97, 6), "43    ");
    EXPECT_FLOAT_EQ(stored(company.record("ARTICO25.DAT", 1000, 2), 90, 10), 500);
    EXPECT_FLOAT_EQ(stored(company.record("CISTER25.DAT", 200, 2), 50, 10), 500);

    // F1: a count of 0 would hide movement 1 and hand its number out again.
    ASSERT_TRUE(count_of_zero_refused(s));
    EXPECT_EQ(company.record("INDFAT25.DAT", 108, 1).substr(57, 5), "1    ");

    // Movement 1 again, F3 on its date, "S": everything taken back.
    ASSERT_TRUE(movement_one_cancelled(s));
    ASSERT_TRUE(testsupport::wait_for_file("MOREGO25.DAT"));
    const std::string cancelled = company.record("MOREGO25.DAT", 300, 1);
    EXPECT_EQ(cancelled.substr(0, 28), std::string(28, ' '));
    EXPECT_EQ(cancelled.substr(265, 5), "43   ");
    EXPECT_FLOAT_EQ(stored(company.record("ARTICO25.DAT", 1000, 2), 90, 10), 0);
    EXPECT_FLOAT_EQ(stored(company.record("CISTER25.DAT", 200, 2), 50, 10), 0);

    // ESC back to the main screen; F11 to the operation-code program and back.
    ASSERT_TRUE(back_to_main_screen(s));
    s.keys_one_by_one({"F11"});
    ASSERT_TRUE(s.shows("CODICI OPERAZIONI")) << s.screen();
    EXPECT_EQ(s.pane("#{pane_pid}"), pid);
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Mese da elaborare")) << s.screen();
    EXPECT_EQ(s.pane("#{pane_pid}"), pid);
    s.keys_one_by_one({"Escape"});
    s.wait_for_exit_to_main_menu();
}

TEST_F(OilBook15Tmux, TwoTerminalsSavingNewMovementsAtOnceGetDistinctNumbers) {
    RegisterCompany company;
    TmuxSession a("oilbook15-a", "a"), b("oilbook15-b", "b");
    for (const TmuxSession* s : {&a, &b}) ASSERT_TRUE(open_movements(company, *s));
    // Both open the new movement 1 and fill it in before either saves.
    type_new_load(a, "100", "1");
    type_new_load(b, "250", "2");
    ASSERT_TRUE(a.shows("ROSSI MARIO")) << a.screen();
    ASSERT_TRUE(b.shows("ROSSI MARIO")) << b.screen();
    a.keys({"Enter"});
    b.keys({"Enter"});
    ASSERT_TRUE(a.shows("[   ")) << a.screen();
    ASSERT_TRUE(b.shows("[   2]")) << b.screen();

    const std::string first = company.record("MOREGO25.DAT", 300, 1), second = company.record("MOREGO25.DAT", 300, 2);
    ASSERT_EQ(first.size(), 300u);
    ASSERT_EQ(second.size(), 300u);
    EXPECT_NE(first.substr(265, 5), second.substr(265, 5));
    EXPECT_NE(first.substr(28, 9), second.substr(28, 9));  // both movements kept
    const std::string counters = company.record("INDFAT25.DAT", 108, 1);
    EXPECT_EQ(counters.substr(57, 5), "2    ");
    EXPECT_EQ(counters.substr(97, 6), "44    ");
    EXPECT_FLOAT_EQ(stored(company.record("ARTICO25.DAT", 1000, 2), 90, 10), 350);
    for (const TmuxSession* s : {&a, &b}) s->keys_one_by_one({"Escape", "Escape"});
    a.wait_for_exit_to_main_menu();
    b.wait_for_exit_to_main_menu();
}

// A load saved, then a final export of February on two terminals that both
// reached the confirmation: each copies TELE.TXT into C:\TELE under its own
// send number, and the send state keeps the last.
TEST_F(OilBook15Tmux, FinalRunsOnTwoTerminalsCopyUnderTheirOwnSendNumbers) {
    RegisterCompany company;
    TmuxSession a("oilbook15-a", "a"), b("oilbook15-b", "b");
    ASSERT_TRUE(open_movements(company, a));
    type_new_load(a, "500", "2");
    ASSERT_TRUE(a.shows("ROSSI MARIO")) << a.screen();
    a.keys_one_by_one({"Enter"});
    ASSERT_TRUE(a.shows("[   1]")) << a.screen();
    a.keys_one_by_one({"Escape"});
    ASSERT_TRUE(start(company, b));
    for (const TmuxSession* s : {&a, &b}) {
        ASSERT_TRUE(s->shows("Mese da elaborare", "MOVIMENTI REGISTRO")) << s->screen();
        s->keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "BSpace", "D", "Enter"});
        ASSERT_TRUE(s->shows("PROCEDO")) << s->screen();
        ASSERT_TRUE(s->shows("RSSMRA80A01H501U_20250214_00001_OPERREGI.TXT")) << s->screen();
    }
    const std::filesystem::path tele = company.root() / "C" / "TELE";
    for (const TmuxSession* s : {&a, &b}) {
        s->keys_one_by_one({"Enter"});
        if (s->shows("Invio comunque", "", std::chrono::seconds(3))) s->keys_one_by_one({"BSpace", "S", "Enter"});
        ASSERT_TRUE(s->shows("elaborazione completata")) << s->screen();
        // The name the file went under, inside the progress window.
        const std::string copied = s == &a ? "00001" : "00002";
        EXPECT_NE(s->screen().find("C:\\TELE\\RSSMRA80A01H501U_20250214_" + copied + "_OPERREGI.TXT"),
                  std::string::npos)
            << s->screen();
        ASSERT_TRUE(company.close_run(*s));
    }
    for (const char* n : {"00001", "00002"}) {
        const std::string sent =
            testsupport::read_file(tele / ("RSSMRA80A01H501U_20250214_" + std::string(n) + "_OPERREGI.TXT"));
        ASSERT_EQ(sent.size(), 879u) << n;
        EXPECT_EQ(sent.substr(0, 17), "RSSMRA80A01H501U;");
        EXPECT_EQ(sent.substr(877), "\r\n");
    }
    // The screen drawn again: the last send and the deadline six days on.
    ASSERT_TRUE(b.shows("20/02/25")) << b.screen();
    EXPECT_NE(b.screen().find("    2    14/02/25"), std::string::npos) << b.screen();
    const std::string state = company.record("LASTDATE.DAT", 865, 1);
    EXPECT_EQ(state.substr(68, 11), "1402252    ");
    EXPECT_EQ(state.substr(101, 9), "2002256  ");
    for (const TmuxSession* s : {&a, &b}) s->keys_one_by_one({"Escape"});
    a.wait_for_exit_to_main_menu();
    b.wait_for_exit_to_main_menu();
}

// Eight days after the last send the deadline has passed by two days; the
// next run proposes the day after that send and its number plus one.
TEST_F(OilBook15Tmux, ADeadlinePassedAndTheNextSendProposed) {
    RegisterCompany company;
    company.fields(archives::Lastdate_slot, 1, {{"last_movements_date", "060225"}, {"last_movements_number", "11"}});
    company.archive().close_all();
    TmuxSession s("oilbook15", "deadline");
    ASSERT_TRUE(open(company, s));
    ASSERT_TRUE(s.shows("12/02/25")) << s.screen();
    EXPECT_NE(s.screen().find("n.Giorni:  -2"), std::string::npos) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("070225")) << s.screen();  // the from-date
    s.keys_one_by_one({"Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(s.shows("RSSMRA80A01H501U_20250214_00012_OPERREGI.TXT")) << s.screen();
    s.keys_one_by_one({"BSpace", "N", "Enter"});
    s.wait_for_exit_to_main_menu();
}

// A final run with the correction options renumbers and redates the code's
// record; the movements viewer shows it; its F9 copy never overwrites the
// file the run sent, and copies once that is gone.
TEST_F(OilBook15Tmux, ViewerShowsTheRecordAndCopiesUnderTheLastSendName) {
    RegisterCompany company;
    TmuxSession s("oilbook15", "viewer");
    ASSERT_TRUE(open_movements(company, s));
    type_new_load(s, "500", "2");
    ASSERT_TRUE(s.shows("ROSSI MARIO")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("[   1]")) << s.screen();
    ASSERT_TRUE(back_to_main_screen(s));
    s.keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "BSpace", "D", "Enter"});
    ASSERT_TRUE(s.shows("PROCEDO")) << s.screen();
    // F9: the load's code sent late, numbered from 5 and dated 01/02/25.
    s.keys_one_by_one({"F9", "A", "1", "Enter", "Enter", "5", "Enter", "0", "1", "0", "2", "2", "5", "Enter", "Enter",
                       "Enter"});
    ASSERT_TRUE(s.shows("OPERAZIONE INVIATA SUCCESSIVAMENTE")) << s.screen();
    s.keys_one_by_one({"Enter"});
    if (s.shows("Invio comunque", "", std::chrono::seconds(3))) s.keys_one_by_one({"BSpace", "S", "Enter"});
    ASSERT_TRUE(s.shows("elaborazione completata")) << s.screen();
    const std::string tele = testsupport::read_file("TELE.TXT");
    ASSERT_EQ(tele.size(), 879u);
    EXPECT_EQ(tele.substr(28, 10), "0000000005");
    EXPECT_EQ(tele.substr(39, 8), "01022025");
    EXPECT_NE(tele.find("DATA DELL'OPERAZIONE 14.02.2025."), std::string::npos) << tele;
    // ROSSI MARIO, refused for his missing registry code, is marked sent
    // with the date as well.
    EXPECT_NE(testsupport::read_file("FILERR.TXT").find("manca codice Sian"), std::string::npos);
    const std::string customer = company.record(archives::Party_slot, 1);
    EXPECT_EQ(customer.substr(492, 1), "X");
    EXPECT_EQ(customer.substr(452, 6), "140225");
    ASSERT_TRUE(company.close_run(s));

    s.keys_one_by_one({"F4"});
    ASSERT_TRUE(s.shows("RSSMRA80A01H501U_20250214_00001_OPERREGI.TXT")) << s.screen();
    ASSERT_TRUE(s.shows("F9 Copia in C:\\TELE")) << s.screen();
    EXPECT_NE(s.screen().find("[   1]"), std::string::npos) << s.screen();
    const std::filesystem::path sent = company.root() / "C" / "TELE" / "RSSMRA80A01H501U_20250214_00001_OPERREGI.TXT";
    ASSERT_TRUE(std::filesystem::exists(sent));
    s.keys_one_by_one({"F9"});
    ASSERT_TRUE(s.shows("non viene sovrascritto")) << s.screen();
    s.keys_one_by_one({"Enter"});
    std::filesystem::remove(sent);
    s.keys_one_by_one({"F9"});
    ASSERT_TRUE(testsupport::wait_for_file(sent)) << s.screen();
    EXPECT_EQ(testsupport::read_file(sent), testsupport::read_file("TELE.TXT"));
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Mese da elaborare", "F9 Copia in C:")) << s.screen();
    s.keys_one_by_one({"Escape"});
    s.wait_for_exit_to_main_menu();
}

TEST(Oilbook15Usage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "oilbook15").string(), {"2025"});
}

}  // namespace
}  // namespace qira::oilbook15::testing
