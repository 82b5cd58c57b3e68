// The numbers a save reserves and the payment schedule it writes, against
// hand-set counters and hand-computed instalments; two processes reserving
// at once never take the same number.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "archive_fixture.h"
#include "archives/numtext.h"
#include "documents/document_numbering.h"
#include "documents/payment_schedule.h"

namespace qira::documents {
namespace {

using testing::num;

// Reserves records and numbers in a scratch archive and checks both the grants returned and the
// counters left in the file. SetUp stores a counter record with 41 documents and last invoice 120,
// so the first new invoice gets record 42 and number 121; counters() reads that record back after
// the calls. The schedule tests follow one path: schedule_instalments splits a total into dated
// amounts, r58000 stores them and returns their record numbers, and link_instalments writes those
// numbers into the document.
class DocumentSave : public testing::ScratchFolder {
protected:
    // The base SetUp runs first because the archive comes from it. W_11 then fills the buffer of
    // file 11 and put writes that buffer to record 1, so the order matters.
    void SetUp() override {
        ScratchFolder::SetUp();
        archives::Indfat c;
        c.doc_count = "41";
        c.last_invoice_no = "120";
        c.production_count = "7";
        c.last_lot_no = num(33);
        c.schedule_count = "5";
        archive().O(11);
        archives::W_11(c, archive().buffer(11));
        archive().put(11, 1);
    }
    // The file may be closed, as in the two-process test, so it is opened on demand. The get
    // reloads the buffer, which shows what another process has written too.
    archives::Indfat counters() {
        if (!archive().is_open(11)) archive().O(11);
        archive().get(11, 1);
        archives::Indfat c;
        archives::L_11(archive().buffer(11), c);
        return c;
    }
    // The proposed number is 121, one above the stored 120. A new document asking for just that
    // number accepts what was offered and may be moved on if it is taken; 50 or 130 differ from it
    // and are kept as typed.
    NumberRequest new_invoice(long number) {
        NumberRequest r;
        r.record = 42;
        r.new_document = true;
        r.series = NumberSeries::invoice;
        r.number = number;
        r.proposed = 121;
        return r;
    }
};

TEST_F(DocumentSave, NumbersAreReservedOnceAndCountersOnlyGrow) {
    const NumberGrant first = reserve_numbers(archive(), new_invoice(121));
    EXPECT_EQ(first.record, 42);
    EXPECT_EQ(first.number, 121);
    EXPECT_FALSE(first.number_moved);
    EXPECT_EQ(first.linked, 1);
    // The other terminal had been offered the same record and number.
    const NumberGrant second = reserve_numbers(archive(), new_invoice(121));
    // The first grant left the counters at 42 and 121, so both record and number move on by one.
    EXPECT_EQ(second.record, 43);
    EXPECT_EQ(second.number, 122);
    EXPECT_TRUE(second.number_moved);
    EXPECT_EQ(second.linked, 2);
    // A number typed below the counter keeps it; one above raises it.
    EXPECT_EQ(reserve_numbers(archive(), new_invoice(50)).number, 50);
    EXPECT_EQ(archives::trim(counters().last_invoice_no), "122");
    EXPECT_EQ(reserve_numbers(archive(), new_invoice(130)).number, 130);
    EXPECT_EQ(archives::trim(counters().last_invoice_no), "130");
    // A stored document keeps its record and changes no counter.
    NumberRequest stored = new_invoice(135);
    stored.new_document = false;
    stored.record = 12;
    const NumberGrant kept = reserve_numbers(archive(), stored);
    EXPECT_EQ(kept.record, 12);
    EXPECT_EQ(kept.linked, 0);
    // A cancelled record filled again keeps its record and typed number;
    // the count stays, the series counter grows to the number.
    NumberRequest refill = new_invoice(121);
    refill.record = 7;
    refill.refill = true;
    const NumberGrant refilled = reserve_numbers(archive(), refill);
    EXPECT_EQ(refilled.record, 7);
    EXPECT_EQ(refilled.number, 121);
    EXPECT_FALSE(refilled.number_moved);
    // The numbers 50 and 130 took links 3 and 4 and the stored document took none, so the refill
    // gets 5.
    EXPECT_EQ(refilled.linked, 5);
    const archives::Indfat c = counters();
    // 41 plus the four new documents (121, 122, 50 and 130); the stored one and the refill add
    // nothing. The invoice counter stays at 130 because the refill's 121 is lower.
    EXPECT_EQ(archives::trim(c.doc_count), "45");
    EXPECT_EQ(archives::trim(c.last_invoice_no), "130");
    // What other programs count in the same record is left alone.
    EXPECT_EQ(archives::trim(c.production_count), "7");
    EXPECT_EQ(c.last_lot_no.value, 33);
    EXPECT_EQ(archives::trim(c.schedule_count), "5");
}

TEST_F(DocumentSave, TwoProcessesSavingAtOnceNeverShareANumber) {
    // Closed before the fork, so that the children do not inherit open archive files and share
    // their file positions. Each child then works through an Archive of its own, as two terminals
    // would.
    archive().close_all();
    constexpr int kSaves = 200;
    int pipes[2][2];
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        ASSERT_EQ(pipe(pipes[p]), 0);
        children[p] = fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            archives::Archive own;
            own.codes() = codes_;
            for (int i = 0; i < kSaves; ++i) {
                // Every save asks for the same 121, so all but the first grant must be moved on.
                NumberRequest r = new_invoice(121);
                const NumberGrant g = reserve_numbers(own, r);
                const long pair[2] = {g.record, g.number};
                // A pair is far smaller than the size a pipe writes in one piece, so the parent
                // can read whole pairs. Exit status 2 reports a failed write.
                if (write(pipes[p][1], pair, sizeof pair) != static_cast<ssize_t>(sizeof pair)) _exit(2);
            }
            // _exit leaves at once, without running the test framework's and the parent's cleanup
            // a second time in the child.
            _exit(0);
        }
        // The parent gives up its write end, or its read loop would never see the end of the data.
        // Doing so before the next fork also keeps the second child from inheriting it.
        close(pipes[p][1]);
    }
    std::set<long> records, numbers;
    std::map<long, long> number_of_record;
    for (int p = 0; p < 2; ++p) {
        long pair[2];
        while (read(pipes[p][0], pair, sizeof pair) == static_cast<ssize_t>(sizeof pair)) {
            records.insert(pair[0]);
            numbers.insert(pair[1]);
            number_of_record[pair[0]] = pair[1];
        }
        close(pipes[p][0]);
        int status = 0;
        waitpid(children[p], &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Sets drop duplicates, so 400 entries prove that no record was given twice; the same holds
    // for the numbers below.
    EXPECT_EQ(records.size(), 2u * kSaves);
    EXPECT_EQ(numbers.size(), 2u * kSaves);
    // Record order is number order, whichever terminal took which.
    for (const auto& [record, number] : number_of_record) EXPECT_EQ(number - record, 121 - 42) << record;
    const archives::Indfat c = counters();
    EXPECT_EQ(archives::trim(c.doc_count), std::to_string(41 + 2 * kSaves));
    EXPECT_EQ(archives::trim(c.last_invoice_no), std::to_string(120 + 2 * kSaves));
}

// Basis 'F' counts the days from the document date, 'M' moves the result on to the end of its
// month and 'C' gives no instalments. The day list must fit into t.days, as the copy does not
// check it.
PaymentTerm term(char basis, std::initializer_list<int> days) {
    PaymentTerm t;
    t.description = "Bonifico 30/60/90";
    t.basis = basis;
    t.instalments = static_cast<int>(days.size());
    std::copy(days.begin(), days.end(), t.days.begin());
    return t;
}

TEST(PaymentSchedule, AmountsAndDueDatesByTheirOwnCalendar) {
    // Dates are day, month, year in two digits each. With 'M', 15/01/24 plus 30 days is 14/02/24,
    // which moves to 29/02/24. The last instalment takes what rounding leaves: 100 in three gives
    // 33.33, 33.33 and 33.34.
    struct Case {
        const char* what;
        PaymentTerm term;
        const char* date;
        float total;
        std::vector<std::string> due;
        std::vector<float> amounts;
    } cases[] = {
        {"three from the date", term('F', {30, 60, 90}), "150125", 100, {"140225", "160325", "150425"},
         {33.33f, 33.33f, 33.34f}},
        {"month end in a leap year", term('M', {30}), "150124", 50, {"290224"}, {50}},
        {"month end into the next year", term('M', {60}), "151224", 10, {"280225"}, {10}},
        {"two thirds", term('F', {30, 60}), "010325", 0.05f, {"310325", "300425"}, {0.02f, 0.03f}},
        {"cash: none", term('C', {0}), "010325", 10, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Instalment> got = schedule_instalments(c.term, c.date, c.total);
        ASSERT_EQ(got.size(), c.due.size()) << c.what;
        float sum = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].due_date, c.due[i]) << c.what;
            EXPECT_FLOAT_EQ(got[i].amount, c.amounts[i]) << c.what;
            sum += got[i].amount;
        }
        // The cash case has no instalments, so its sum of 0 cannot match the total of 10.
        if (!got.empty()) {
            EXPECT_FLOAT_EQ(sum, c.total) << c.what;
        }
    }
    EXPECT_EQ(schedule_instalments(term('F', {30}), "150125", 1)[0].iso_date, "2025-02-14");
}

TEST_F(DocumentSave, ScheduleReservesItsRecordsAtOnceAndLinksThem) {
    archives::Indsca count;
    count.schedule_count = num(5);
    archive().O(37);
    archives::W_37(count, archive().buffer(37));
    archive().put(37, 1);
    // Record 1 of file 37 counts receivables and record 2 payables. The latter starts at 9998 so
    // that three more instalments would reach 10001, one digit too many for a link.
    count.schedule_count = num(9998);
    archives::W_37(count, archive().buffer(37));
    archive().put(37, 2);

    const PaymentTerm t = term('F', {30, 60, 90});
    const std::vector<Instalment> instalments = schedule_instalments(t, "150125", 100);
    const std::vector<long> records = r58000(archive(), {"FT", "121", "150125", 7}, t, instalments);
    EXPECT_EQ(records, (std::vector<long>{6, 7, 8}));
    archive().get(37, 1);
    EXPECT_EQ(archive().buffer(37).text(0, 5).substr(0, 1), "8");
    // The schedule count in file 11 moves along with file 37: SetUp left it at 5 and three
    // instalments make it 8.
    EXPECT_EQ(archives::trim(counters().schedule_count), "8");
    EXPECT_EQ(archive().name(38).substr(0, 6), "SCAATT");
    // Record 8 is the third instalment, so it holds the 90-day date and the odd cent. Its text
    // begins with the first four letters of the term's description.
    archive().get(38, 8);
    archives::Scaatt last;
    archives::L_38(archive().buffer(38), last);
    EXPECT_EQ(last.inst_due_date, "150425");
    EXPECT_EQ(archives::trim(last.inst_amount.text), "33.34");
    EXPECT_EQ(archives::trim(last.inst_party.text), "7");
    EXPECT_EQ(archives::trim(last.inst_doc_ref), "FATTURA");
    EXPECT_EQ(archives::trim(last.inst_text2), "Boni  3^ RATA A  90 GIORNI");

    archives::Datfat datfat;
    link_instalments(datfat, records);
    EXPECT_EQ(datfat.due_days[0].text, "6");
    EXPECT_EQ(datfat.due_days[2].text, "8");
    EXPECT_EQ(datfat.due_days[3].text, "");

    // Payables: the supplier's counter would pass the 4-character links.
    EXPECT_THROW(r58000(archive(), {"CA", "5", "150125", 1}, t, instalments), std::runtime_error);
    // Reading the record again shows that the refusal came before anything was stored: the counter
    // is unchanged and file 39 is still empty.
    archive().get(37, 2);
    EXPECT_EQ(archive().buffer(37).text(0, 4), "9998");
    EXPECT_EQ(archive().file(39).count(), 0);
}

}  // namespace
}  // namespace qira::documents
