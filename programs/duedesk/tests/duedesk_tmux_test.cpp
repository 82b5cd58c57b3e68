// End-to-end: duedesk on a real terminal inside a private tmux server. The
// instalments the document save wrote for an invoice show; one marked paid
// through bank account 1 posts to the account and the customer, and marked
// unpaid again both postings go back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/numtext.h"
#include "documents/payment_schedule.h"
#include "testsupport/records.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"

namespace qira::duedesk {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

// A terminal without a company switch works on the "DAT" archive.
void write_fixture(testsupport::RecordFolder& folder) {
    folder.write_terminal_001();
    folder.archive().codes().company = folder.archive().codes().archive = "DAT";
    folder.work_date("150325", "3.14").customer(1, {.name = "Rossi Mario"});
    archives::Archive& a = folder.archive();
    archives::Casban bank;
    bank.account_name = "BANCA DEMO";
    folder.put(archives::Casban_slot, 1, bank, archives::W_43);
    // What the document save writes for invoice 12 of 100.00 in two instalments.
    documents::PaymentTerm term;
    term.description = "RB 30/60";
    term.basis = 'F';
    term.instalments = 2;
    term.days = {30, 60};
    documents::r58000(a, {"FT", "12", "150325", 1}, term, documents::schedule_instalments(term, "150325", 100));
    a.close_all();
}

std::string field(const fs::path& file, size_t record_length, long k, size_t offset, size_t width) {
    const std::string bytes = testsupport::read_file(file);
    const size_t at = static_cast<size_t>(k - 1) * record_length + offset;
    return bytes.size() >= at + width ? bytes.substr(at, width) : std::string();
}

class DueDeskTmux : public testsupport::ProgramWalk {
protected:
    DueDeskTmux() : ProgramWalk("duedesk") {}
};

TEST_F(DueDeskTmux, DocumentInstalmentPaidAndUnpaidPostsAndTakesBack) {
    testsupport::RecordFolder folder("duedesk-tmux", "25");
    write_fixture(folder);
    const fs::path bank = folder.work() / "CASBAN.DAT";
    const fs::path customers = folder.work() / "CLIENT25.DAT";

    TmuxSession s("duedesk", "due");
    ASSERT_TRUE(start(s, folder, 120, 50));
    ASSERT_TRUE(s.shows("Attivo")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("SCADENZIARIO  ATTIVO")) << s.screen();

    // Instalment 2 of the invoice: its due date, customer, document and amount.
    s.keys_one_by_one({"2", "Enter"});
    ASSERT_TRUE(s.shows("Rossi Mario")) << s.screen();
    EXPECT_TRUE(s.shows("140525")) << s.screen();  // being edited
    EXPECT_TRUE(s.shows("FATTURA")) << s.screen();
    EXPECT_TRUE(s.shows("50.00")) << s.screen();

    // F1 at the due date: paid, today's date, bank account 1, no notes.
    s.keys_one_by_one({"F1", "S", "Enter", "Enter", "1", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(s.shows("BANCA DEMO")) << s.screen();
    ASSERT_TRUE(testsupport::eventually(
        [&] { return archives::read_number(field(bank, 100, 1, 26, 12)) == 50; }))
        << field(bank, 100, 1, 26, 12);
    EXPECT_TRUE(testsupport::eventually([&] { return field(customers, 500, 1, 302, 10) == " 50       "; }))
        << field(customers, 500, 1, 302, 10);
    EXPECT_EQ(field(folder.work() / "SCAATT25.DAT", 400, 2, 0, 1), "S");

    // Marked unpaid again: both postings go back.
    s.keys_one_by_one({"F1", "N", "Enter", "Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(testsupport::eventually(
        [&] { return field(folder.work() / "SCAATT25.DAT", 400, 2, 0, 1) == "N"; }));
    ASSERT_TRUE(testsupport::eventually(
        [&] { return archives::read_number(field(bank, 100, 1, 26, 12)) == 0; }))
        << field(bank, 100, 1, 26, 12);
    // The party's total is written after the account's.
    EXPECT_TRUE(testsupport::eventually([&] { return archives::read_number(field(customers, 500, 1, 302, 10)) == 0; }))
        << field(customers, 500, 1, 302, 10);

    // A party code past the archive is refused: nothing is written for it.
    s.keys_one_by_one({"Enter", "2", "Enter"});
    ASSERT_TRUE(s.shows("oltre l'ultimo")) << s.screen();
    s.keys_one_by_one({"Enter", "Escape", "Escape"});
    EXPECT_EQ(testsupport::read_file(customers).size(), 500u);
}

// A new instalment opened as 3 while the document program then writes two
// more for another invoice: the save takes the next free number under the
// counter's lock and says so; nothing the document program wrote is lost.
TEST_F(DueDeskTmux, NewInstalmentTakesTheNumberFreeAtTheSave) {
    testsupport::RecordFolder folder("duedesk-numbers", "25");
    write_fixture(folder);
    const fs::path schedule = folder.work() / "SCAATT25.DAT";

    TmuxSession s("duedesk-numbers", "due");
    ASSERT_TRUE(start(s, folder, 120, 50));
    ASSERT_TRUE(s.shows("Attivo")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Progressivo:     2")) << s.screen();
    s.keys_one_by_one({"Enter"});  // 0: a new instalment, shown as 3
    ASSERT_TRUE(s.shows("Codice :     3")) << s.screen();

    documents::PaymentTerm term;
    term.description = "RB 30/60";
    term.basis = 'F';
    term.instalments = 2;
    term.days = {30, 60};
    archives::Archive& a = folder.archive();
    EXPECT_EQ(documents::r58000(a, {"FT", "13", "150325", 1}, term, documents::schedule_instalments(term, "150325", 80)),
              (std::vector<long>{3, 4}));
    a.close_all();
    const std::string written = testsupport::read_file(schedule);

    // Walk the form: due date, customer 1, kind, number, date, note, 25, five empty set-offs.
    s.keys_one_by_one({"Enter", "1", "Enter"});
    s.type("RICEVUTA");
    s.keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "2", "5", "Enter"});
    for (int i = 0; i < 15; ++i) s.keys_one_by_one({"Enter"}, std::chrono::milliseconds(20));
    ASSERT_TRUE(s.shows("Scadenza salvata come n. 5")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Progressivo:     5")) << s.screen();
    const std::string after = testsupport::read_file(schedule);
    ASSERT_EQ(after.size(), 5u * 400);
    EXPECT_EQ(after.substr(0, 4 * 400), written);
    EXPECT_EQ(after.substr(4 * 400 + 18, 8), "RICEVUTA");
    EXPECT_EQ(field(folder.work() / "INDSCA25.DAT", 5, 1, 0, 1), "5");
}

// F2: the due-date list of a period; without listpress it goes through the
// print job as a PDF. F3: a new bank account with its opening totals and a
// deposit on it. F4 answered "S": the schedule emptied, the program ends.
TEST_F(DueDeskTmux, DueDateListAccountsAndDeletion) {
    testsupport::RecordFolder folder("duedesk-lists", "25");
    write_fixture(folder);
    const fs::path tools = folder.work().parent_path() / "tools";
    fs::create_directories(tools);
    testsupport::write_file(tools / "xdg-open", "#!/bin/sh\nfor f; do last=\"$f\"; done\ncp \"$last\" VIEWED.PDF\n");
    fs::permissions(tools / "xdg-open", fs::perms::owner_all);
    const auto open_lists = [&](const TmuxSession& s) {
        return start(s, folder, 120, 50, {"-e", "QIRA_BIN_DIR=" + tools.string()});
    };
    {
        TmuxSession s("duedesk-list", "due");
        ASSERT_TRUE(open_lists(s));
        ASSERT_TRUE(s.shows("Attivo")) << s.screen();
        s.keys_one_by_one({"Enter"});
        ASSERT_TRUE(s.shows("SCADENZIARIO  ATTIVO")) << s.screen();
        s.keys_one_by_one({"F2"});
        ASSERT_TRUE(s.shows("Pagati [S/N/T]:")) << s.screen();
        // The window framed and titled, nothing of the form beside its frame.
        EXPECT_EQ(s.cells(5, 1, 9), "\xe2\x94\x8c LISTA \xe2\x94\x80") << s.screen();
        for (int row = 6; row <= 11; ++row) EXPECT_EQ(s.cells(row, 1, 1), "\xe2\x94\x82") << s.screen();
        EXPECT_EQ(s.cells(12, 1, 1), "\xe2\x94\x94") << s.screen();
        s.keys_one_by_one({"0", "1", "0", "3", "2", "5", "Enter", "3", "1", "0", "5", "2", "5", "Enter", "T", "Enter",
                           "Enter"});
        ASSERT_TRUE(testsupport::wait_for_file(folder.work() / "VIEWED.PDF")) << s.screen();
        if (testsupport::on_path("pdftotext")) {
            const std::string text = testsupport::run_program(
                {"pdftotext", "-layout", (folder.work() / "VIEWED.PDF").string(), "-"}, true);
            EXPECT_NE(text.find("Lista Scadenze (TUTTE) Dal: 01/03/25 Al: 31/05/25"), std::string::npos) << text;
            EXPECT_NE(text.find("14/04/2025"), std::string::npos) << text;
            EXPECT_NE(text.find("14/05/2025"), std::string::npos) << text;
            EXPECT_NE(text.find("Rossi Mario"), std::string::npos) << text;
        }
        // F3: account 2 (a new one) with dare 1000 and avere 250, then a
        // deposit of 100 on it.
        ASSERT_TRUE(s.shows("SCADENZIARIO  ATTIVO")) << s.screen();
        s.keys_one_by_one({"F3"});
        ASSERT_TRUE(s.shows("GESTIONE CASSA E BANCHE")) << s.screen();
        s.keys_one_by_one({"Enter"});
        s.type("CASSA CONTANTI");
        s.keys_one_by_one({"Enter", "1", "0", "0", "0", "Enter", "2", "5", "0", "Enter"});
        const fs::path accounts = folder.work() / "CASBAN.DAT";
        ASSERT_TRUE(testsupport::eventually([&] { return testsupport::read_file(accounts).size() == 200; }));
        EXPECT_EQ(field(accounts, 100, 2, 0, 14), "CASSA CONTANTI");
        EXPECT_EQ(archives::read_number(field(accounts, 100, 2, 26, 12)), 1000);
        EXPECT_EQ(archives::read_number(field(accounts, 100, 2, 38, 12)), 250);
        s.keys_one_by_one({"F2"});
        ASSERT_TRUE(s.shows("MOVIMENTI CASSA E BANCHE")) << s.screen();
        s.keys_one_by_one({"Enter", "2", "Enter", "Enter", "1", "0", "0", "Enter"});
        s.type("VERSAMENTO");
        s.keys_one_by_one({"Enter", "V", "Enter"});
        ASSERT_TRUE(testsupport::eventually(
            [&] { return archives::read_number(field(accounts, 100, 2, 26, 12)) == 1100; }))
            << field(accounts, 100, 2, 26, 12);
        s.keys_one_by_one({"Enter", "Escape", "Escape"});
        ASSERT_TRUE(s.shows("SCADENZIARIO  ATTIVO")) << s.screen();
        // F4: the schedule of the receivables emptied; the program ends.
        s.keys_one_by_one({"F4"});
        ASSERT_TRUE(s.shows("Cancellazione archivio scadenze")) << s.screen();
        s.keys_one_by_one({"S", "Enter"});
        s.wait_for_exit_to_main_menu();
    }
    EXPECT_EQ(testsupport::read_file(folder.work() / "SCAATT25.DAT").size(), 0u);
    EXPECT_EQ(archives::whole(field(folder.work() / "INDSCA25.DAT", 5, 1, 0, 5)), 0);
    EXPECT_EQ(testsupport::read_file(folder.work() / "CASBAN.DAT").size(), 200u);  // the accounts stay
}

}  // namespace
}  // namespace qira::duedesk
