// Loading received orders as "OC" documents: the next records and
// progressives under the counters' lock, the lines and the blank rest of
// the line area, the marks; a second load writes nothing; refused orders
// write nothing; two processes loading one file load each order once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "programs/relaydesk/exchange.h"
#include "programs/relaydesk/order_file.h"
#include "programs/relaydesk/order_loading.h"
#include "programs/relaydesk/tests/relay_fixture.h"

namespace qira::relaydesk {
namespace {

using archives::trim;
using testsupport::folder_files;
using testsupport::read_file;

// Order 7 has two lines and order 8 one. The late line of order 7 is dropped when the file is
// read, and the control Z ends the text.
constexpr const char* kOrders =
    "7,01122026,1,1,10,8.5,7.5,x\r\n"
    "7,01122026,1,3,3,2,0,x\r\n"
    "8,011226,2,1,1,8.5,0,y\r\n"
    "7,01122026,1,1,1,1,0,z\r\n\x1a";

class Loading : public ::testing::Test {
protected:
    RelayFolder folder{"relay-load"};
    // Each load gets an archive of its own with the same codes, as a separate run of the program
    // would, so nothing is carried over in memory.
    archives::Archive fresh() {
        archives::Archive a(folder.archive().codes());
        return a;
    }
    LoadReport load(const std::string& bytes) {
        archives::Archive a = fresh();
        return load_orders(a, read_order_file(bytes));
    }
    // Read back from the file, not from the archive that did the load.
    long counter(const char* name) {
        return static_cast<long>(archives::read_number(folder.field(archives::Indfat_slot, 1, name)));
    }
};

// Checks the counters first, then the two document heads, the lines of the first document and last
// the marks. The order numbers come from the partner, the record numbers and progressives from the
// counters.
TEST_F(Loading, NewOrdersBecomeCustomerOrdersWithTheNextNumbersAndTheirMarks) {
    const LoadReport r = load(kOrders);
    EXPECT_EQ(r.inserted, 2);
    EXPECT_TRUE(r.refused.empty());
    EXPECT_EQ(counter("doc_count"), kStoredDocuments + 2);
    EXPECT_EQ(counter("absolute_index"), kStoredProgressive + 2);
    EXPECT_EQ(counter("last_order_no"), 3);  // the partner's numbers are not the series of docdesk's orders

    // Document 11 is the partner's order 7, and 12 is order 8.
    const long d = kStoredDocuments + 1;
    EXPECT_EQ(folder.field(archives::Tipfat_slot, d, "doc_type"), "OC");
    // The agent comes from the customer record, blanks included: the field is three characters
    // wide.
    EXPECT_EQ(folder.field(archives::Tipfat_slot, d, "agent1_code"), "12 ");
    EXPECT_EQ(trim(folder.field(archives::Intfat_slot, d, "doc_party")), "1");
    EXPECT_EQ(trim(folder.field(archives::Intfat_slot, d, "doc_number")), "7");
    EXPECT_EQ(folder.field(archives::Intfat_slot, d, "doc_date"), "011226");
    // The stored progressive was 40, so the first order takes 41.
    EXPECT_EQ(trim(folder.field(archives::Intfat_slot, d, "doc_linked_number")), "41");
    EXPECT_EQ(trim(folder.field(archives::Intfat_slot, d + 1, "doc_number")), "8");
    EXPECT_EQ(trim(folder.field(archives::Tipfat_slot, d + 1, "agent1_code")), "");

    EXPECT_EQ(folder.line(d, 1, "line_qty"), "10       ");
    EXPECT_EQ(trim(folder.line(d, 1, "line_article")), "1");
    EXPECT_EQ(trim(folder.line(d, 1, "line_description")), "Olio EVO 1 l");
    EXPECT_EQ(trim(folder.line(d, 1, "line_price")), "8.5");
    EXPECT_EQ(folder.line(d, 1, "line_unit"), "LT");
    EXPECT_EQ(trim(folder.line(d, 1, "line_vat_code")), "22");
    EXPECT_EQ(folder.line(d, 1, "line_discount1"), "7.");
    EXPECT_EQ(trim(folder.line(d, 2, "line_description")), "Olive da tavola");
    // Article 3 is the one with VAT decimals, and it is on the second line.
    EXPECT_EQ(folder.line(d, 2, "line_vat_decimals"), "50");
    // The rest of the line area, and the second line parts, blank.
    for (int k : {3, 100})
        EXPECT_EQ(folder.field(archives::Fattur_slot, archives::document_line_record(d, k), "line_description"),
                  std::string(59, ' '));
    EXPECT_EQ(folder.field(archives::Fatdor_slot, archives::document_line_record(d, 1), "line_lot"),
              std::string(12, ' '));
    const std::string marks = read_file(folder.work() / "INDOCLI.001");
    // A mark is three bytes and its record number is the order number. Order 7 is at (7 - 1) * 3 =
    // 18 and order 8 at 21, so the file ends at 8 * 3 = 24.
    EXPECT_EQ(marks.size(), 24u);
    EXPECT_EQ(marks.substr(18, 6), "X\r\nX\r\n");
}

TEST_F(Loading, TheSameFileAgainWritesNothing) {
    load(kOrders);
    // Taken after the first load, so the comparison covers the second one alone, byte for byte
    // over the whole folder.
    const auto before = folder_files(folder.work());
    const LoadReport r = load(kOrders);
    EXPECT_EQ(r.inserted, 0);
    EXPECT_EQ(r.already_loaded, 2);
    EXPECT_EQ(folder_files(folder.work()), before);
}

TEST_F(Loading, AnOrderMarkedBeforeIsLeftAndOnlyTheOtherLoads) {
    {
        // The block ends this archive before the load opens the same marks file.
        archives::Archive a = fresh();
        a.O(archives::Indocli_slot);
        archives::Indocli mark;
        mark.order_mark = "X";
        archives::W_66(mark, a.buffer(archives::Indocli_slot));
        // Record 7 is the mark of order 7, so the load must skip that order and give document 11
        // to order 8.
        a.put(archives::Indocli_slot, 7);
    }
    const LoadReport r = load(kOrders);
    EXPECT_EQ(r.inserted, 1);
    EXPECT_EQ(trim(folder.field(archives::Intfat_slot, kStoredDocuments + 1, "doc_number")), "8");
    EXPECT_EQ(counter("doc_count"), kStoredDocuments + 1);
}

TEST_F(Loading, OrdersForNoCustomerOrArticleOrWithBadValuesWriteNothing) {
    const auto before = folder_files(folder.work());
    const LoadReport r = load(
        "7,01122026,3,1,1,1,0\r\n"          // customer 3: the archive holds 2
        "8,01122026,1,4,1,1,0\r\n"          // article 4: the archive holds 3
        "9,01122026,1,1,1,1,150\r\n");      // a discount of 150 %
    EXPECT_EQ(r.inserted, 0);
    EXPECT_EQ(r.refused, (std::vector<std::string>{"Ordine 7: cliente 3 non in archivio",
                                                   "Ordine 8: riga 2: articolo 4 non in archivio",
                                                   "Ordine 9: riga 3: sconto non valido"}));
    // The files the load opens are created empty where missing; no other changes.
    for (const auto& [name, bytes] : folder_files(folder.work())) {
        if (before.count(name)) {
            EXPECT_EQ(bytes, before.at(name)) << name;
        } else {
            EXPECT_EQ(bytes, "") << name;
        }
    }
}

// Which process loads which order is left to chance; the test checks just the sums and the stored
// result.
TEST_F(Loading, TwoProcessesLoadingOneFileLoadEachOrderOnce) {
    std::string bytes;
    // Sixty orders of three lines, with quantities 1, 2 and 3.
    for (int n = 1; n <= 60; ++n)
        for (int k = 0; k < 3; ++k) bytes += std::to_string(n) + ",01122026,1,1," + std::to_string(k + 1) + ",1,0\r\n";
    // Read before the fork, so both processes hold the same orders.
    const OrderFile file = read_order_file(bytes);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child opens the files itself, so the two loads share no open file and must meet
        // through the lock.
        archives::Archive a = fresh();
        // The count goes back as the exit status, which keeps eight bits, so the sixty orders fit.
        // _exit leaves without running destructors, which in the child would act on the fixture of
        // the parent.
        const LoadReport r = load_orders(a, file);
        ::_exit(static_cast<int>(r.inserted));
    }
    archives::Archive a = fresh();
    const LoadReport mine = load_orders(a, file);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // An order loaded twice would push the sum above 60, and one lost would leave it below.
    EXPECT_EQ(mine.inserted + WEXITSTATUS(status), 60);
    EXPECT_EQ(counter("doc_count"), kStoredDocuments + 60);
    std::set<std::string> numbers;
    for (long d = kStoredDocuments + 1; d <= kStoredDocuments + 60; ++d) {
        EXPECT_EQ(folder.field(archives::Tipfat_slot, d, "doc_type"), "OC") << d;
        numbers.insert(trim(folder.field(archives::Intfat_slot, d, "doc_number")));
        // The third line must still hold quantity 3, which shows that the lines of two documents
        // were not mixed.
        EXPECT_EQ(trim(folder.line(d, 3, "line_qty")), "3") << d;
    }
    // Sixty documents with sixty different numbers leave no room for a duplicate.
    EXPECT_EQ(numbers.size(), 60u);
}

TEST_F(Loading, TidyingTheMarksKeepsEveryXAndBlanksTheRestUpTo5000) {
    std::string ten;
    // Record 3 holds a mark other than X, record 7 an X, the rest NUL bytes. The length 3 is given
    // because the literal would otherwise end at its first NUL.
    for (int k = 1; k <= 10; ++k) ten += k == 3 ? "Y\r\n" : k == 7 ? "X\r\n" : std::string("\0\0\0", 3);
    testsupport::write_file(folder.work() / "INDOCLI.001", ten);
    archives::Archive a = fresh();
    tidy_marks(a);
    const std::string marks = read_file(folder.work() / "INDOCLI.001");
    // 5000 marks of three bytes. Asserted, because the last substr would throw on a file shorter
    // than 14997 bytes.
    ASSERT_EQ(marks.size(), 15000u);
    // Record 3 starts at byte 6 and its Y is now blank; record 7 starts at byte 18 and keeps its
    // X.
    EXPECT_EQ(marks.substr(6, 3), " \r\n");
    EXPECT_EQ(marks.substr(18, 3), "X\r\n");
    EXPECT_EQ(marks.substr(14997, 3), " \r\n");
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 'X'), 1);
}

}  // namespace
}  // namespace qira::relaydesk
