// End-to-end: partyprint on a real terminal inside a private tmux server,
// as a user runs it: a customer's statement over two pages, the balance
// check, three labels across and the least recent pickups.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/counters.h"
#include "party_fixture.h"
#include "programs/partyprint/reports.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::partyprint::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

// Drives partyprint through private terminals and checks its screens, its PDFs and the records it
// leaves on disk. Office writes the archive and two small scripts that catch the finished PDF,
// then closes the archive before the program opens the same files. Each test builds its own Office
// and runs one menu entry per session, its keys paced by waits for a known text on the screen.
// Results are read back through pdf_text() and customer(), the latter from a freshly opened
// archive.
class Office {
public:
    Office() {
        f_.write_terminal_001();
        f_.archive().codes().company = f_.archive().codes().archive = "DAT";
        archives::Data data;
        // Dates are DDMMYY: this is 10/04/26, the day the statement ends on by default and the one
        // the pickup days are counted to.
        data.work_date = "100426";
        data.release_text = "3.14";
        f_.put(archives::Data_slot, 1, data, archives::W_61);
        archives::Dikta dikta;
        dikta.company_name = "FRANTOIO DEMO";
        f_.put(archives::Dikta_slot, 1, dikta, archives::W_60);
        // Customer 7: an opening balance, an invoice of 100.00 at 22 %, a
        // credit note, an advance and 50 small payments, over two pages.
        archives::Party rossi = PartyFolder::named("ROSSI MARIO", "SIRACUSA");
        // A positive opening balance is debit. The payments below are chosen to bring the account
        // back to just this 20.00.
        rossi.party_opening_balance = num(20);
        f_.party(customers, 7, rossi);
        f_.party(customers, 1, PartyFolder::named("BIANCHI", "NOTO"));
        f_.party(customers, 2, PartyFolder::named("VERDI", "AVOLA"));
        // The first count is the highest customer code, 7, though only customers 1, 2 and 7 are
        // stored.
        f_.counts(customers, 7, 52);
        f_.document(1, {"FT", "121", "100126", 7}, {{1, 1, 100, "22"}});
        f_.document(2, {"NC", "4", "200126", 7}, {{1, 1, 22, "0"}});
        f_.documents(2);
        f_.advance(customers, 1, 7, "100126", 50, "ACCONTO");
        // Records 2 to 51 make 50 payments of 1.00, enough rows to push the statement onto a
        // second page.
        for (long k = 2; k <= 51; ++k) f_.advance(customers, k, 7, "150226", 1, "RATA " + std::to_string(k));
        // This advance belongs to customer 1 and lies in the same archive, so a statement of
        // customer 7 that failed to filter by owner would show it.
        f_.advance(customers, 52, 1, "150226", 5, "ALTRO CLIENTE");
        f_.pickup(1, "120326");
        f_.pickup(2, "010126");
        // Closed here so that the records are on disk, and not held by the test, when the program
        // starts in its own process.
        f_.archive().close_all();
        fs::create_directories(tools());
        // The script's loop leaves the last argument in `last`, whatever options come before it,
        // and copies that file into the current folder under the program's own name. A test can
        // thus tell a report sent to the viewer (xdg-open.PDF) from one sent to the printer
        // (lp.PDF).
        for (const char* program : {"xdg-open", "lp"})
            testsupport::write_file(tools() / program,
                                    "#!/bin/sh\nfor f; do last=\"$f\"; done\ncp \"$last\" " + std::string(program) +
                                        ".PDF\n");
        // The files are written as plain text and need the execute bit before they can be run as
        // programs.
        for (const char* program : {"xdg-open", "lp"}) fs::permissions(tools() / program, fs::perms::owner_all);
    }
    fs::path work() const { return f_.work(); }
    fs::path root() const { return f_.root(); }
    fs::path tools() const { return f_.work().parent_path() / "tools"; }
    std::string pdf_text(const std::string& name) const {
        return testsupport::run_program({"pdftotext", "-layout", (work() / name).string(), "-"}, true);
    }
    // Agent 3 at 5.5 % with an invoice of 1,000.00 taxable for customer 1.
    void agent() {
        // The rate is stored in the agent's record, while the invoice names the agent by code.
        // Both are needed: 1,000.00 at 5.5 % gives the 55.00 looked for in the print and in the
        // record.
        archives::Party agent = PartyFolder::named("AGENTE TRE");
        agent.party_commission = num(5.5f);
        f_.party(agents, 3, agent);
        f_.counts(agents, 3);
        PartyFolder::Doc ft{"FT", "130", "150126", 1};
        ft.agent = 3;
        f_.document(3, ft, {{1, 1, 1000, "22"}});
        // The count rises from 2 to 3 to take in the new invoice. The writes open the archive
        // again, hence the second close before the program runs.
        f_.documents(3);
        f_.archive().close_all();
    }
    // A second archive with the same codes reads the record from the files as the program left
    // them. The type must be set before the slot is opened: code 3 of the agents is a different
    // party from code 3 of the customers.
    archives::Party customer(long k, int type = customers) {
        archives::Archive a;
        a.codes() = f_.archive().codes();
        a.set_party_type(type);
        a.O(archives::Party_slot);
        return read_party(a, k);
    }

private:
    PartyFolder f_{"partyprint-tmux", "26"};
};

// The text with every run of blanks made one: pdftotext spaces the
// columns of a layout as it measures them.
std::string squeezed(const std::string& text) {
    // A blank is dropped only when the last character kept is a blank too. Line ends and form
    // feeds pass untouched, so rows and pages can still be told apart.
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// One key per character and a closing Enter: "7" becomes the keys 7 and Enter.
std::vector<std::string> typed(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.push_back(std::string(1, c));
    keys.push_back("Enter");
    return keys;
}

// partyprint on an office, the suite's own programs (the stand-ins) in its
// tools.
class PartyPrintTmux : public testsupport::ProgramWalk {
protected:
    PartyPrintTmux() : ProgramWalk("partyprint") {}

    bool open(const Office& office, const TmuxSession& s) const {
        // The variable makes the program find the scripts in tools() in place of the real viewer
        // and printer commands.
        return start(s, office, 120, 50, {"-e", "QIRA_BIN_DIR=" + office.tools().string()});
    }
};

TEST_F(PartyPrintTmux, StatementOfACustomerOverTwoPagesWithItsHeadingOnBoth) {
    Office office;
    TmuxSession s("partyprint", "statement");
    ASSERT_TRUE(open(office, s));
    ASSERT_TRUE(s.shows("Fornitori")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Selezione [1-8] :")) << s.screen();
    s.keys_one_by_one(typed("2"));
    ASSERT_TRUE(s.shows("Cliente   :")) << s.screen();
    s.keys_one_by_one(typed("9"));  // no customer 9: asked again
    // The refused answer may still stand in the field, so it is rubbed out before 7 is typed;
    // otherwise the two could run together as 97.
    s.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace"});
    s.keys_one_by_one(typed("7"));
    ASSERT_TRUE(s.shows("ROSSI MARIO")) << s.screen();
    ASSERT_TRUE(s.shows("Dalla Data :")) << s.screen();
    // From 09/01/26, typed over the proposed 01/01/26 on its DD/MM/YY and
    // then whole there, to the work date.
    ASSERT_TRUE(testsupport::type_date(s, 10, 40, "090126"));
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(office.work() / "xdg-open.PDF")) << s.screen();
    s.wait_for_exit_to_main_menu();
    // The skip comes after the walk and the wait for the PDF, so those are still tested on a
    // machine without pdftotext.
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = squeezed(office.pdf_text("xdg-open.PDF"));
    // pdftotext ends a page with a form feed, the last page included. The first one therefore
    // closes page 1, and it is the searches starting from it that prove there is a second page.
    const size_t second_page = text.find('\f');
    ASSERT_NE(second_page, std::string::npos) << text;
    const std::string title = "ESTRATTO CONTO MOVIMENTI - 7 ROSSI MARIO - Dal: 09/01/26 Al: 10/04/26";
    // A title that is missing gives npos, the largest size_t, so this comparison fails for it as
    // well.
    EXPECT_LT(text.find(title), second_page) << text;
    EXPECT_NE(text.find(title, second_page), std::string::npos) << text;  // repeated on page 2
    EXPECT_NE(text.find("D E S C R I Z I O N E", second_page), std::string::npos) << text;
    // What docdesk shows for the invoice: 122.00 to pay.
    EXPECT_NE(text.find("SALDO INIZIALE"), std::string::npos) << text;
    // The last amount is the running balance: 20.00 of opening balance and 122.00 of invoice make
    // 142.00, D for debit.
    EXPECT_NE(text.find("|10/01/26| 121 |FATTURA N. 121 | 122.00| | 142.00| D"), std::string::npos) << text;
    // The advance has the invoice's date and follows it: 142.00 less 50.00 leaves 92.00. The
    // credit note ten days later takes off 22.00 more.
    EXPECT_NE(text.find("|ACCONTO | | 50.00| 92.00| D"), std::string::npos) << text;
    EXPECT_NE(text.find("|NOTA CREDITO N. 4 | | 22.00| 70.00| D"), std::string::npos) << text;
    EXPECT_NE(text.find("|RATA 51 | | 1.00| 20.00| D"), std::string::npos) << text;  // the opening balance again
    // The column totals: 122.00 debit from the invoice, and 50.00, 22.00 and 50 times 1.00 credit.
    // The opening balance is in neither.
    EXPECT_NE(text.find(" 122.00 122.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("ALTRO CLIENTE"), std::string::npos) << text;
}

TEST_F(PartyPrintTmux, BalanceCheckLabelsThreeAcrossAndLeastRecentPickups) {
    Office office;
    {
        // Entry 6: the totals built again as the saves posted them.
        TmuxSession s("partyprint-balances", "balances");
        ASSERT_TRUE(open(office, s));
        ASSERT_TRUE(s.shows("Fornitori")) << s.screen();
        s.keys_one_by_one({"Enter"});
        ASSERT_TRUE(s.shows("Selezione [1-8] :")) << s.screen();
        s.keys_one_by_one(typed("6"));
        ASSERT_TRUE(s.shows("Saldi ricalcolati")) << s.screen();
        s.keys_one_by_one({"Enter"});
        s.wait_for_exit_to_main_menu();
        const archives::Party rossi = office.customer(7);
        // Debit total of customer 7: the invoice alone, without the opening balance of 20.00.
        EXPECT_EQ(archives::trim(rossi.party_turnover1.text), "122");
        EXPECT_EQ(archives::trim(rossi.party_turnover2.text), "122");  // 22 + 50 + 50 x 1
        // Customer 1 has the single advance of 5.00, which must not end up in the totals of
        // customer 7.
        EXPECT_EQ(archives::trim(office.customer(1).party_turnover2.text), "5");
    }
    {
        // Entry 5: labels of customers 1 to 3, to the printer.
        TmuxSession s("partyprint-labels", "labels");
        ASSERT_TRUE(open(office, s));
        ASSERT_TRUE(s.shows("Fornitori")) << s.screen();
        s.keys_one_by_one({"Enter"});
        ASSERT_TRUE(s.shows("Selezione [1-8] :")) << s.screen();
        s.keys_one_by_one(typed("5"));
        ASSERT_TRUE(s.shows("Dal Cliente")) << s.screen();
        s.keys_one_by_one(typed("1"));
        ASSERT_TRUE(s.shows("BIANCHI")) << s.screen();
        // No customer 3 is stored: the end of the range need not be an existing code, and the
        // labels come from customers 1 and 2.
        s.keys_one_by_one(typed("3"));
        ASSERT_TRUE(s.shows("X=solo Inviati:")) << s.screen();
        s.keys_one_by_one({"Enter"});
        // Labels go to the printer, so it is the file of the lp script that appears, not the
        // viewer's.
        ASSERT_TRUE(testsupport::wait_for_file(office.work() / "lp.PDF")) << s.screen();
        s.wait_for_exit_to_main_menu();
        if (testsupport::on_path("pdftotext")) {
            const std::string text = squeezed(office.pdf_text("lp.PDF"));
            EXPECT_NE(text.find("BIANCHI"), std::string::npos) << text;
            EXPECT_NE(text.find("VERDI"), std::string::npos) << text;
            EXPECT_NE(text.find("00100 NOTO RM"), std::string::npos) << text;
        }
    }
    {
        // Entry 8: most days since the last pickup first.
        fs::remove(office.work() / "xdg-open.PDF");
        TmuxSession s("partyprint-pickups", "pickups");
        ASSERT_TRUE(open(office, s));
        ASSERT_TRUE(s.shows("Fornitori")) << s.screen();
        s.keys_one_by_one({"Enter"});
        ASSERT_TRUE(s.shows("Selezione [1-8] :")) << s.screen();
        s.keys_one_by_one(typed("8"));
        ASSERT_TRUE(testsupport::wait_for_file(office.work() / "xdg-open.PDF")) << s.screen();
        s.wait_for_exit_to_main_menu();
        if (testsupport::on_path("pdftotext")) {
            const std::string text = squeezed(office.pdf_text("xdg-open.PDF"));
            // ROSSI has no pickup record, so his place after the two dated customers shows how a
            // missing date is ordered.
            const size_t verdi = text.find("VERDI"), bianchi = text.find("BIANCHI"), rossi = text.find("ROSSI");
            ASSERT_NE(verdi, std::string::npos) << text;
            EXPECT_LT(verdi, bianchi) << text;  // 99 days before 29
            EXPECT_LT(bianchi, rossi) << text;  // never picked up last
            EXPECT_NE(text.find("12/03/26| 29 |"), std::string::npos) << text;
        }
    }
}

// Entry 3 on the agents' archive: the statement printed and the agent's
// record keeping the commission of all its invoices; entry 6 refused there.
TEST_F(PartyPrintTmux, AgentsStatementStoresTheCommissionAndTheBalanceCheckIsRefused) {
    Office office;
    office.agent();
    {
        TmuxSession s("partyprint-agents", "agents");
        ASSERT_TRUE(open(office, s));
        ASSERT_TRUE(s.shows("Fornitori")) << s.screen();
        // Enter alone takes the customers in the other walks; two steps down reach the agents.
        s.keys_one_by_one({"Down", "Down", "Enter"});
        ASSERT_TRUE(s.shows("STAMPE AGENTI")) << s.screen();
        s.keys_one_by_one(typed("3"));
        ASSERT_TRUE(s.shows("Agente    :")) << s.screen();
        s.keys_one_by_one(typed("3"));
        ASSERT_TRUE(s.shows("AGENTE TRE")) << s.screen();
        s.keys_one_by_one({"Enter", "Enter", "Enter", "Enter"});
        ASSERT_TRUE(testsupport::wait_for_file(office.work() / "xdg-open.PDF")) << s.screen();
        // The PDF can be there before the agent's record is written, so the record is polled and
        // not read once. The commission is on the taxable 1,000.00, not on the 1,220.00 with VAT.
        ASSERT_TRUE(testsupport::eventually(
            [&] { return archives::trim(office.customer(3, agents).party_turnover2.text) == "55"; }))
            << office.customer(3, agents).party_turnover2.text;
        s.keys_one_by_one({"Escape"});
        s.wait_for_exit_to_main_menu();
        if (testsupport::on_path("pdftotext")) {
            const std::string text = squeezed(office.pdf_text("xdg-open.PDF"));
            EXPECT_NE(text.find("Estratto Conto Agente: 3 AGENTE TRE"), std::string::npos) << text;
            EXPECT_NE(text.find("| 1,000.00| 1 BIANCHI"), std::string::npos) << text;
            EXPECT_NE(text.find("| 55.00 |"), std::string::npos) << text;
        }
    }
    {
        // This session works on the same office, after the one above has stored the commission;
        // the last check relies on that.
        TmuxSession s("partyprint-agents-check", "check");
        ASSERT_TRUE(open(office, s));
        ASSERT_TRUE(s.shows("Fornitori")) << s.screen();
        s.keys_one_by_one({"Down", "Down", "Enter"});
        ASSERT_TRUE(s.shows("Selezione [1-8] :")) << s.screen();
        s.keys_one_by_one(typed("6"));
        ASSERT_TRUE(s.shows("non riguarda gli agenti")) << s.screen();
        s.keys_one_by_one({"Enter"});
        ASSERT_TRUE(s.shows("Selezione [1-8] :")) << s.screen();
        s.keys_one_by_one({"Escape"});
        s.wait_for_exit_to_main_menu();
        // The refused check must leave the stored commission as it was.
        EXPECT_EQ(archives::trim(office.customer(3, agents).party_turnover2.text), "55");
    }
}

}  // namespace
}  // namespace qira::partyprint::testing
