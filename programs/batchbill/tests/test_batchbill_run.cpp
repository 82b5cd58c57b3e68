// The run on a folder of five March notes of two customers: the invoices,
// their numbers, rows, reference block and totals, the marks and debits;
// the per-note mode over every customer; the refusals that write nothing;
// and the journal that finishes or undoes a stopped invoice.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "programs/batchbill/journal.h"
#include "programs/batchbill/run.h"
#include "programs/batchbill/tests/batchbill_fixture.h"

namespace qira::batchbill {
namespace {

using archives::trim;

const char* kJournal = "BATCHBILL001.JNL";

class BatchRun : public ::testing::Test {
protected:
    BatchRun() : folder("batchbill-run") {
        for (int slot : {archives::Indfat_slot, archives::Intfat_slot, archives::Datfat_slot, archives::Tipfat_slot,
                         archives::Fattur_slot, archives::Fatdor_slot, archives::Party_slot})
            if (!archive().is_open(slot)) archive().O(slot);
        run.from = framework::DATNUM("010324");
        run.to = framework::DATNUM("310324");
        run.invoice_date = "310324";
        run.first_customer = 1;
        run.last_customer = 2;
    }
    archives::Archive& archive() { return folder.archive(); }
    std::vector<Written> run_all() {
        std::vector<Written> made;
        for (long c = run.first_customer; c <= run.last_customer; ++c) {
            const Invoice invoice = build_invoice(archive(), c, counter("doc_count"), run);
            if (!invoice.rows.empty()) made.push_back(write_invoice(archive(), invoice, run, kJournal));
        }
        return made;
    }
    long counter(const char* name) {
        return static_cast<long>(archives::read_number(folder.field(archives::Indfat_slot, 1, name)));
    }
    std::string line(long d, int k, const char* name = "line_description") {
        return trim(folder.field(archives::Fattur_slot, archives::document_line_record(d, k), name));
    }
    double debit(long c) { return archives::read_number(folder.field(archives::Party_slot, c, "party_turnover1")); }
    std::string mark(long n) { return folder.field(archives::Tipfat_slot, n, "invoiced_mark"); }
    // The journal of invoice 11, customer 1's notes 1 and 2 for 50.00, left
    // at `stage`.
    static Journal invoice_11(Stage stage) {
        Journal j;
        j.stage = stage;
        j.record = j.number = 11;
        j.customer = 1;
        j.total = 50;
        j.notes = {1, 2};
        return j;
    }

    BillFolder folder;
    RunParameters run;
};

TEST_F(BatchRun, CumulativeRunMakesOneInvoicePerCustomerAndASecondRunFindsNothing) {
    const std::vector<Written> made = run_all();
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[0].record, 11);
    EXPECT_EQ(made[0].number, 11);
    EXPECT_EQ(made[1].record, 12);
    EXPECT_EQ(made[1].number, 12);
    EXPECT_EQ(counter("doc_count"), 12);
    EXPECT_EQ(counter("last_invoice_no"), 12);

    EXPECT_EQ(folder.field(archives::Tipfat_slot, 11, "doc_type"), "FD");
    EXPECT_EQ(mark(11), "X");
    EXPECT_EQ(trim(folder.field(archives::Tipfat_slot, 11, "number_suffix")), "A");
    EXPECT_EQ(trim(folder.field(archives::Intfat_slot, 11, "doc_party")), "1");
    EXPECT_EQ(trim(folder.field(archives::Intfat_slot, 11, "doc_number")), "11");
    EXPECT_EQ(folder.field(archives::Intfat_slot, 11, "doc_date"), "310324");
    // Notes 1 and 2 merge into 15 x 5.00 with 3 packages; the same oil at
    // 6.00 is a row of its own; the text line is not carried.
    EXPECT_EQ(line(11, 1, "line_qty"), "15");
    // Quantity and price as the document program writes them, a blank first.
    const long first = archives::document_line_record(11, 1);
    EXPECT_EQ(folder.field(archives::Fattur_slot, first, "line_qty"), archives::fit(" 15", 9));
    EXPECT_EQ(folder.field(archives::Fattur_slot, first, "line_price"), archives::fit(" 5", 11));
    EXPECT_EQ(trim(folder.field(archives::Fatdor_slot, archives::document_line_record(11, 1), "line_packages")), "3");
    EXPECT_EQ(line(11, 2, "line_article"), "15");
    EXPECT_EQ(line(11, 3, "line_price"), "6");
    EXPECT_EQ(line(11, 4), "Riferimento DDT:");
    EXPECT_EQ(line(11, 5), "-41 del 05.03.24 -42 del 12.03.24 -44 del 31.03.24");
    EXPECT_EQ(line(11, 6), "");
    // 75 + 7.50 + 6 taxable, 16.50 + 0.75 + 1.32 VAT.
    EXPECT_NEAR(made[0].total, 107.07, 1e-9);
    EXPECT_NEAR(debit(1), 207.07, 1e-6);
    EXPECT_NEAR(made[1].total, 29.9, 1e-9);
    EXPECT_NEAR(debit(2), 29.9, 1e-6);
    for (long n : {1, 2, 3, 4, 5}) EXPECT_EQ(mark(n), "X") << n;
    EXPECT_EQ(mark(6), " ") << "April's note is outside the period";
    EXPECT_FALSE(std::filesystem::exists(kJournal));

    EXPECT_TRUE(run_all().empty());
    EXPECT_EQ(counter("doc_count"), 12);
}

TEST_F(BatchRun, PerNoteModeWalksEveryCustomerAndMarksEveryNote) {
    run.grouping = 'D';
    ASSERT_EQ(run_all().size(), 2U);
    EXPECT_EQ(line(11, 1), "~ Rif. DDT -41 del 05.03.24");
    EXPECT_EQ(line(11, 1, "line_qty"), "0");
    EXPECT_EQ(line(11, 2, "line_qty"), "10");
    EXPECT_EQ(line(11, 3), "~ Rif. DDT -42 del 12.03.24");
    EXPECT_EQ(line(11, 4, "line_qty"), "5");
    EXPECT_EQ(line(12, 1), "~ Rif. DDT -43 del 15.03.24");
    for (long n : {1, 2, 3, 4, 5}) EXPECT_EQ(mark(n), "X") << n;
}

TEST_F(BatchRun, CommissionGoesIntoTheDiscountOnlyWhenWholeAndBelow100) {
    run.commission = 5;
    run.last_customer = 1;
    ASSERT_EQ(run_all().size(), 1U);
    EXPECT_EQ(line(11, 1, "line_discount1"), "5");
    EXPECT_EQ(line(11, 6), "Applicata Provvigione del  5.00%");
    // 88.50 less 5 % is 84.075: each line's amount rounded to cents.
    EXPECT_NEAR(debit(1) - 100, 101.72, 0.011);

    folder.note(7, 2, "050324", {{1, "12", 5, "22", "", "1"}});
    for (float refused : {2.5F, 100.0F}) {
        run.commission = refused;
        run.first_customer = run.last_customer = 2;
        const Invoice invoice = build_invoice(archive(), 2, counter("doc_count"), run);
        EXPECT_THROW(write_invoice(archive(), invoice, run, kJournal), std::runtime_error) << refused;
        EXPECT_EQ(counter("doc_count"), 11);
        EXPECT_EQ(counter("last_invoice_no"), 11);
        EXPECT_EQ(mark(3), " ");
    }
}

// Customer 1's invoice of 107.07 posted on debits up to the width of the
// field: exact to the cent, in the field's form; one that would not fit
// is refused before anything is written.
TEST_F(BatchRun, LargeDebitsTakeTheInvoiceToTheCent) {
    run.last_customer = 1;
    struct Case {
        const char* stored;
        const char* after;  // empty: refused
    } cases[] = {
        {" 999892.92", " 999999.99"}, {"1234567.8 ", "1234674.87"}, {"9999892.92", "9999999.99"},
        {"-99999.99 ", "-99892.92 "}, {" 1888.2999", " 1995.37  "}, {"9999900   ", ""},
    };
    for (const Case& c : cases) {
        archive().O(archives::Party_slot);
        archives::change_field(archive(), archives::Party_slot, 1, "party_turnover1",
                               [&](std::string_view) { return std::string(c.stored); });
        const long count = counter("doc_count");
        const Invoice invoice = build_invoice(archive(), 1, count, run);
        if (*c.after) {
            EXPECT_NEAR(write_invoice(archive(), invoice, run, kJournal).total, 107.07, 1e-9);
            EXPECT_EQ(folder.field(archives::Party_slot, 1, "party_turnover1"), c.after) << c.stored;
        } else {
            EXPECT_THROW(write_invoice(archive(), invoice, run, kJournal), std::runtime_error);
            EXPECT_EQ(folder.field(archives::Party_slot, 1, "party_turnover1"), c.stored);
            EXPECT_EQ(counter("doc_count"), count);
        }
        // The notes free again for the next case.
        for (long n : {1, 2, 4})
            archives::change_field(archive(), archives::Tipfat_slot, n, "invoiced_mark",
                                   [](std::string_view) { return std::string(" "); });
    }
}

TEST_F(BatchRun, TooManyLinesAreRefusedBeforeANumberIsTaken) {
    Invoice invoice = build_invoice(archive(), 1, counter("doc_count"), run);
    invoice.rows.resize(98, invoice.rows.front());  // with the two reference lines: 100 slots
    EXPECT_EQ(line_slots_needed(invoice, run), 100);
    invoice.rows.push_back(invoice.rows.front());
    try {
        write_invoice(archive(), invoice, run, kJournal);
        FAIL() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Troppe righe", 0), 0U) << e.what();
    }
    EXPECT_EQ(counter("doc_count"), 10);
    EXPECT_EQ(counter("last_invoice_no"), 10);
    folder.archive().O(archives::Tipfat_slot);
    EXPECT_LT(folder.archive().file(archives::Tipfat_slot).count(), 11);  // no record 11 written
}

TEST_F(BatchRun, AnInvoiceStoppedBeforeItsTypeRecordIsUndone) {
    save_journal(kJournal, invoice_11(Stage::reserved));
    folder.note(11, 1, "310324", {{3, "12", 5, "22", "", "1"}});  // what a stopped write left
    EXPECT_NE(recover(archive(), kJournal).find("annullata"), std::string::npos);
    EXPECT_EQ(trim(folder.field(archives::Tipfat_slot, 11, "doc_type")), "");
    EXPECT_EQ(line(11, 1, "line_qty"), "");
    EXPECT_EQ(mark(1), " ");
    EXPECT_NEAR(debit(1), 100, 1e-9);
    EXPECT_FALSE(std::filesystem::exists(kJournal));
    EXPECT_EQ(recover(archive(), kJournal), "");
}

TEST_F(BatchRun, AWrittenInvoiceIsFinishedAndItsDebitPostedOnce) {
    Journal j = invoice_11(Stage::written);
    save_journal(kJournal, j);
    EXPECT_NE(recover(archive(), kJournal).find("completata"), std::string::npos);
    EXPECT_EQ(mark(1), "X");
    EXPECT_EQ(mark(2), "X");
    EXPECT_NEAR(debit(1), 150, 1e-9);
    // Stopped after the posting, before the journal went: not posted again.
    j.stage = Stage::posting;
    j.debit_after = folder.field(archives::Party_slot, 1, "party_turnover1");
    save_journal(kJournal, j);
    recover(archive(), kJournal);
    EXPECT_NEAR(debit(1), 150, 1e-9);
}

TEST_F(BatchRun, ADamagedJournalIsRefusedAndNothingIsTouched) {
    for (const char* text : {"0 99999999999 1 1 1 []\n", "1 11 11 1 5 []\n0 2\n", "x\n", "1 11 11 0 5 []\n"}) {
        testsupport::write_file(kJournal, text);
        EXPECT_THROW(recover(archive(), kJournal), std::runtime_error) << text;
    }
    EXPECT_EQ(mark(2), " ");
    EXPECT_NEAR(debit(1), 100, 1e-9);
}

// A copy of every invoice goes to the shared company: there it is that
// company's next invoice for the destination (its customer, with its own
// commission), the destination field blank, the notes not marked there,
// the copy's debit posted to that customer; a stopped copy is undone or
// finished at the next start by its own journal.
TEST_F(BatchRun, SharedCompanyCopyIsItsNextInvoiceForTheDestination) {
    archives::Archive& own = archive();
    // Company 005 of the same year: three invoices made, customer 2 with 5 %.
    EXPECT_NE(shared_copy_refusal(own, 5, 2), "");  // no files of the year yet
    EXPECT_NE(shared_copy_refusal(own, 1, 2).find("in se stessa"), std::string::npos);
    archives::Archive five;
    write_shared_company(five, own.codes(), 3, 5);
    EXPECT_NE(shared_copy_refusal(own, 5, 0).find("serve il destinatario"), std::string::npos);
    EXPECT_NE(shared_copy_refusal(own, 5, 3).find("non cliente"), std::string::npos);
    EXPECT_EQ(shared_copy_refusal(own, 5, 2), "");

    archives::Archive shared;
    open_shared_company(shared, own, 5);
    const Invoice invoice = build_invoice(own, 1, counter("doc_count"), run);
    ASSERT_EQ(invoice.rows.size(), 3U);
    run.destination = 2;  // the copy's customer there
    run.destination_text = "2";
    const SharedCopy copy = shared_copy_of(shared, invoice, run);
    EXPECT_EQ(copy.invoice.customer, 2);
    EXPECT_FLOAT_EQ(copy.run.commission, 5);
    const Written mine = write_invoice(own, invoice, run, kJournal);
    const Written theirs = write_shared_copy(shared, copy, "BATCHBILL001_005.JNL");
    EXPECT_EQ(theirs.record, 4);
    EXPECT_EQ(theirs.number, 4);
    EXPECT_FALSE(std::filesystem::exists("BATCHBILL001_005.JNL"));
    const auto field = [&](int slot, long k, const char* name) {
        shared.get(slot, k);
        const archives::FieldLayout& l = archives::field_layout(slot, name);
        return std::string(shared.buffer(slot).text(l.offset, l.width));
    };
    EXPECT_EQ(trim(field(archives::Intfat_slot, 4, "doc_party")), "2");
    EXPECT_EQ(trim(field(archives::Tipfat_slot, 4, "doc_type")), "FD");
    EXPECT_EQ(trim(field(archives::Datfat_slot, 4, "doc_consignee")), "");
    EXPECT_EQ(trim(field(archives::Indfat_slot, 1, "doc_count")), "4");
    EXPECT_NE(trim(field(archives::Fattur_slot, archives::document_line_record(4, 6), "line_description"))
                  .find("Applicata Provvigione del  5.00%"),
              std::string::npos);
    EXPECT_GT(archives::read_number(field(archives::Party_slot, 2, "party_turnover1")), 0);
    // In this company: its own invoice, its notes marked, the destination kept.
    EXPECT_EQ(mine.record, 11);
    EXPECT_EQ(trim(folder.field(archives::Datfat_slot, 11, "doc_consignee")), "2");

    // A copy stopped after its number was taken is undone at the next start.
    Journal stopped;
    stopped.record = 5;
    stopped.number = 5;
    stopped.customer = 2;
    save_journal("BATCHBILL001_005.JNL", stopped);
    EXPECT_NE(recover(shared, "BATCHBILL001_005.JNL").find("annullata"), std::string::npos);
    EXPECT_EQ(trim(field(archives::Tipfat_slot, 5, "doc_type")), "");
}

TEST(BatchQualifies, EachConditionOfTheSelection) {
    RunParameters run;
    run.from = framework::DATNUM("010324");
    run.to = framework::DATNUM("310324");
    run.destination = 0;
    archives::Intfat i;
    i.doc_party = "3";
    i.doc_date = "010324";
    archives::Tipfat t;
    t.doc_type = "DD";
    t.invoiced_mark = " ";
    archives::Datfat d;
    d.doc_consignee = archives::number_field(7);
    EXPECT_TRUE(qualifies(4, i, t, d, 3, run)) << "both ends of the period are inclusive";
    EXPECT_FALSE(qualifies(4, i, t, d, 2, run)) << "another customer";
    run.destination = 8;
    EXPECT_FALSE(qualifies(4, i, t, d, 3, run)) << "another destination";
    run.destination = 7;
    EXPECT_TRUE(qualifies(4, i, t, d, 3, run));
    run.chosen = {0, 0, 1, 0};
    EXPECT_FALSE(qualifies(4, i, t, d, 3, run)) << "not chosen";
    run.chosen = {0, 0, 0, 1};
    EXPECT_TRUE(qualifies(4, i, t, d, 3, run));
    i.ddt_kind = "B";
    EXPECT_FALSE(qualifies(4, i, t, d, 3, run)) << "a voucher in an ordinary run";
    run.vouchers = true;
    EXPECT_TRUE(qualifies(4, i, t, d, 3, run));
    t.invoiced_mark = "X";
    EXPECT_FALSE(qualifies(4, i, t, d, 3, run)) << "already invoiced";
    t.invoiced_mark = " ";
    t.doc_type = "FT";
    EXPECT_FALSE(qualifies(4, i, t, d, 3, run)) << "not a delivery note";
    t.doc_type = "DD";
    i.doc_date = "010424";
    EXPECT_FALSE(qualifies(4, i, t, d, 3, run)) << "after the period";
}

}  // namespace
}  // namespace qira::batchbill
