// End-to-end: batchbill on a real terminal inside a private tmux server. The
// March notes of two customers invoiced in one cumulative run keyed as a
// user would; a second run finds nothing; and a start after a run stopped
// between an invoice and the marking of its notes finishes it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "archives/numtext.h"
#include "archives/record.h"
#include "programs/batchbill/journal.h"
#include "programs/batchbill/tests/batchbill_fixture.h"
#include "testsupport/tmux.h"

namespace qira::batchbill {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;
using namespace std::chrono_literals;

std::vector<std::string> options(const BillFolder& folder) {
    return {"-c", folder.work().string(), "-e", "QIRA_ROOT=" + folder.root().string(), "-e", "PATH=/usr/bin:/bin"};
}

// The period 01/03/24 to the work date, ordinary notes, invoice on the
// work date, the customer given (0 every one), any destination, up to the
// confirmation.
void key_the_selection(const TmuxSession& session, const std::string& customer) {
    session.wait_for("dalla Data:");
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace"}, 40ms);
    session.type("010324");
    session.keys_one_by_one({"Enter", "Enter", "Enter", "Enter"}, 100ms);
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace"}, 40ms);
    session.type(customer);
    session.keys_one_by_one({"Enter", "Enter"}, 100ms);
    session.wait_for("Procedo con l'elaborazione [S/N]:");
}

void key_the_run(const TmuxSession& session) {
    key_the_selection(session, "0");
    session.keys_one_by_one({"BSpace", "S", "Enter"}, 100ms);
}

TEST(BatchbillTmux, MonthOfNotesInvoicedOnceAndAStoppedRunFinished) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "batchbill";
    ASSERT_TRUE(fs::exists(program)) << "build the batchbill target first: " << program;
    BillFolder folder("batchbill-tmux");
    folder.archive().close_all();

    {
        TmuxSession session("batchbill-run", "run");
        ASSERT_TRUE(session.start(130, 50, {program.string()}, options(folder)));
        session.wait_for("ATTENZIONE! prima di proseguire");
        key_the_run(session);
        session.wait_for("Fatture emesse: 2");
        session.keys({"Enter"});
        session.wait_for_exit_to_main_menu();
    }
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "doc_count")), "12");
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "last_invoice_no")), "12");
    for (long n : {1, 2, 3, 4, 5}) EXPECT_EQ(folder.field(archives::Tipfat_slot, n, "invoiced_mark"), "X") << n;
    EXPECT_EQ(archives::trim(folder.field(archives::Intfat_slot, 12, "doc_party")), "2");
    EXPECT_NEAR(archives::read_number(folder.field(archives::Party_slot, 1, "party_turnover1")), 207.07, 1e-6);
    EXPECT_NEAR(archives::read_number(folder.field(archives::Party_slot, 2, "party_turnover1")), 29.9, 1e-6);

    {
        TmuxSession session("batchbill-again", "again");
        ASSERT_TRUE(session.start(130, 50, {program.string()}, options(folder)));
        key_the_run(session);
        session.wait_for("Nessun DDT da fatturare");
        session.keys({"Enter"});
        session.wait_for_exit_to_main_menu();
    }
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "doc_count")), "12");

    // Invoice 13 written, the program stopped before note 6 was marked (the
    // journal of a terminal without a number in QTERM.DAT).
    folder.archive().close_all();
    Journal stopped;
    stopped.stage = Stage::written;
    stopped.record = 13;
    stopped.number = 13;
    stopped.customer = 1;
    stopped.total = 6.1;
    stopped.notes = {6};
    save_journal((folder.work() / "BATCHBILL.JNL").string(), stopped);
    {
        TmuxSession session("batchbill-stopped", "stopped");
        ASSERT_TRUE(session.start(130, 50, {program.string()}, options(folder)));
        session.wait_for("Fattura n. 13 interrotta: completata");
        session.keys({"Enter"});
        session.wait_for("dalla Data:");
        session.keys({"Escape"});
        session.wait_for_exit_to_main_menu();
    }
    EXPECT_FALSE(fs::exists(folder.work() / "BATCHBILL.JNL"));
    EXPECT_EQ(folder.field(archives::Tipfat_slot, 6, "invoiced_mark"), "X");
    EXPECT_NEAR(archives::read_number(folder.field(archives::Party_slot, 1, "party_turnover1")), 213.17, 1e-6);
}

TEST(BatchbillTmux, OnlyTheNoteChosenFromTheListIsInvoiced) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "batchbill";
    BillFolder folder("batchbill-choice");
    folder.archive().close_all();
    TmuxSession session("batchbill-choice", "choice");
    ASSERT_TRUE(session.start(130, 50, {program.string()}, options(folder)));
    key_the_selection(session, "1");
    session.keys({"F9"});
    session.wait_for("DD      44 31/03/24");
    session.keys_one_by_one({"Down", "Enter", "Escape"}, 150ms);
    session.wait_for("Hai selezionato 1 Documenti.");
    session.keys_one_by_one({"BSpace", "S", "Enter"}, 100ms);
    session.wait_for("Fatture emesse: 1");
    session.keys({"Enter"});
    session.wait_for_exit_to_main_menu();
    EXPECT_EQ(folder.field(archives::Tipfat_slot, 2, "invoiced_mark"), "X");
    for (long n : {1, 3, 4}) EXPECT_EQ(folder.field(archives::Tipfat_slot, n, "invoiced_mark"), " ") << n;
    EXPECT_EQ(archives::trim(folder.field(archives::Fattur_slot, 1001, "line_qty")), "5");
}

// A company that copies its invoices into company 005: the run without a
// destination (the copy's customer there) is refused at the confirmation,
// nothing written; with customer 2 of 005 as destination the invoice of
// customer 1's notes to that destination is made here and copied there.
TEST(BatchbillTmux, SharedCompanyCopyNeedsADestination) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path program = fs::path(QIRA_BIN_DIR) / "batchbill";
    BillFolder folder("batchbill-shared");
    archives::Dikta company;
    company.company_name = "Frantoio Rossi";
    company.shared_articles_company = archives::number_field(5);
    folder.put(archives::Dikta_slot, 1, company, archives::W_60);
    archives::Datfat to_two;
    to_two.doc_consignee = archives::number_field(2);
    folder.put(archives::Datfat_slot, 1, to_two, archives::W_14);
    folder.archive().close_all();
    archives::Archive five;
    write_shared_company(five, folder.archive().codes(), 0, 0);

    TmuxSession session("batchbill-shared", "shared");
    ASSERT_TRUE(session.start(130, 50, {program.string()}, options(folder)));
    key_the_selection(session, "1");
    session.keys_one_by_one({"BSpace", "S", "Enter"}, 100ms);
    session.wait_for("Copia in azienda 005: serve il destinatario");
    session.keys({"Enter"});
    session.wait_for("Procedo con l'elaborazione [S/N]:");
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "doc_count")), "10");
    // Back to the customer, kept, and the destination: 2.
    session.keys_one_by_one({"Up", "Enter"}, 100ms);
    session.keys_one_by_one({"BSpace", "BSpace", "BSpace", "BSpace"}, 40ms);
    session.type("2");
    session.keys_one_by_one({"Enter"}, 100ms);
    session.wait_for("Procedo con l'elaborazione [S/N]:");
    session.keys_one_by_one({"BSpace", "S", "Enter"}, 100ms);
    session.wait_for("Fatture emesse: 1");
    session.keys({"Enter"});
    session.wait_for_exit_to_main_menu();
    EXPECT_EQ(folder.field(archives::Tipfat_slot, 1, "invoiced_mark"), "X");
    five.O(archives::Intfat_slot);
    five.get(archives::Intfat_slot, 1);
    EXPECT_EQ(archives::trim(five.buffer(archives::Intfat_slot).text(0, 7)), "2");
    five.O(archives::Indfat_slot);
    five.get(archives::Indfat_slot, 1);
    EXPECT_EQ(archives::trim(five.buffer(archives::Indfat_slot).text(0, 5)), "1");
}

}  // namespace
}  // namespace qira::batchbill
