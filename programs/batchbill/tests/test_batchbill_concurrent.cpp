// batchbill and docdesk's save taking numbers at once from two processes on
// the same folder: every record and invoice number is taken once, and the
// counters end equal to the documents made.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "archives/numtext.h"
#include "documents/document_numbering.h"
#include "framework/dates.h"
#include "programs/batchbill/run.h"
#include "programs/batchbill/tests/batchbill_fixture.h"

namespace qira::batchbill {
namespace {

constexpr int kEach = 25;

// Skips the slots that are already open, so it serves both the fixture's archive and a fresh one.
void open_all(archives::Archive& archive) {
    for (int slot : {archives::Indfat_slot, archives::Intfat_slot, archives::Datfat_slot, archives::Tipfat_slot,
                     archives::Fattur_slot, archives::Fatdor_slot, archives::Party_slot})
        if (!archive.is_open(slot)) archive.O(slot);
}

TEST(BatchConcurrent, InvoicesAndDocumentsSavedAtOnceTakeDistinctNumbers) {
    BillFolder folder("batchbill-concurrent");
    open_all(folder.archive());
    RunParameters run;
    run.invoice_date = "310324";
    // Built by hand rather than from notes, which a first invoice would mark as taken, so the same
    // invoice can be written 25 times over.
    Invoice invoice;
    invoice.customer = 2;
    InvoiceRow row;
    row.fattur.line_article = "12";
    row.fattur.line_qty = archives::number_field(1);
    row.fattur.line_price = archives::number_field(1);
    row.fattur.line_vat_code = "22";
    row.qty = 1;
    invoice.rows.push_back(row);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child opens its own archive after the fork, because descriptors inherited through
        // fork share their file offsets with the parent's.
        archives::Archive own;
        own.codes() = folder.archive().codes();
        own.set_party_type(1);
        open_all(own);
        int status = 0;
        try {
            for (int k = 0; k < kEach; ++k) write_invoice(own, invoice, run, "BATCHBILL-CHILD.JNL");
        } catch (...) {
            // An exception must not unwind into the test runner's copy in the child; it becomes an
            // exit status that the parent checks.
            status = 1;
        }
        own.close_all();
        // _exit skips destructors and exit handlers, so the child does not tear down the fixture
        // the parent is still using.
        _exit(status);
    }
    std::set<long> docdesk_numbers;
    for (int k = 0; k < kEach; ++k) {
        documents::NumberRequest request;
        request.new_document = true;
        request.series = documents::NumberSeries::invoice;
        request.number = request.proposed = 1;
        const documents::NumberGrant grant = documents::reserve_numbers(folder.archive(), request);
        docdesk_numbers.insert(grant.number);
        // The type record tells the check below which process took the number: FT here, FD from
        // the child.
        archives::Tipfat t;
        t.doc_type = "FT";
        folder.put(archives::Tipfat_slot, grant.record, t, archives::W_9);
    }
    int status = -1;
    // The counters are final only once the child has ended, so nothing is read before this.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // 10 stored documents plus 25 from each process: 60.
    const long last = BillFolder::kDocuments + 2 * kEach;
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "doc_count")), std::to_string(last));
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "last_invoice_no")), std::to_string(last));
    std::set<long> invoice_numbers;
    int fd = 0;
    for (long n = BillFolder::kDocuments + 1; n <= last; ++n) {
        const std::string type = folder.field(archives::Tipfat_slot, n, "doc_type");
        if (type == "FD") {
            ++fd;
            // The set drops duplicates, so a number used twice leaves it short of 25.
            invoice_numbers.insert(
                static_cast<long>(archives::read_number(folder.field(archives::Intfat_slot, n, "doc_number"))));
        } else {
            EXPECT_EQ(type, "FT") << "record " << n << " taken by neither";
        }
    }
    EXPECT_EQ(fd, kEach);
    EXPECT_EQ(invoice_numbers.size(), static_cast<size_t>(kEach));
    for (long n : invoice_numbers) EXPECT_EQ(docdesk_numbers.count(n), 0U) << n;
    // One piece at 1.00 plus 22% VAT is 1.22; 25 postings on customer 2's opening 0 give 30.50,
    // and a lost update would leave less.
    EXPECT_NEAR(archives::read_number(folder.field(archives::Party_slot, 2, "party_turnover1")), kEach * 1.22, 1e-6);
}

}  // namespace
}  // namespace qira::batchbill
