// Counters taken and shared fields changed under the record lock, one field
// at a time.
#include "archives/counters.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <stdexcept>

#include "testsupport/work_folder.h"

using namespace qira::archives;

namespace {

class CountersTest : public ::testing::Test {
protected:
    CountersTest() {
        codes_.year = "25";
        codes_.company = "001";
        codes_.archive = "001";
    }
    qira::testsupport::WorkAndRoot folders_{"qira-counters"};
    Codes codes_;
};

TEST_F(CountersTest, TakesTheNextNumberAndLeavesTheOtherCountersAsStored) {
    Archive a(codes_);
    a.O(Indfat_slot);
    // Starts all blank, then fills three counters: one at 0 that no take touches,
    // register_move_count at 57 and absolute_index at 97.
    Record r(std::string(Indfat_length, ' '));
    r.set_text(0, 5, "7");
    r.set_text(57, 5, "4");
    r.set_text(97, 6, "42");
    a.buffer(Indfat_slot) = r;
    a.put(Indfat_slot, 1);

    EXPECT_EQ(take_next(a, Indfat_slot, 1, "absolute_index"), 43);
    EXPECT_EQ(take_next(a, Indfat_slot, 1, "register_move_count"), 5);
    // Another program moves its own counter between two takes: it stays.
    Record other = a.file(Indfat_slot).get(1);
    other.set_text(0, 5, "9");
    a.file(Indfat_slot).put(1, other);
    // The stored 43 would give 44; the minimum lifts the result to 50, and 50 is what gets stored.
    EXPECT_EQ(take_next(a, Indfat_slot, 1, "absolute_index", 50), 50);  // at least 50

    const Record back = a.file(Indfat_slot).get(1);
    EXPECT_EQ(back.text(0, 5), "9    ");
    EXPECT_EQ(back.text(57, 5), "5    ");
    EXPECT_EQ(back.text(97, 6), "50    ");
    EXPECT_THROW(take_next(a, Indfat_slot, 1, "no_such_field"), std::out_of_range);

    // A full counter, or one in exponent form, is never cut and reused.
    for (const char* full : {"999999", "9E+99 "}) {
        // 999999 + 1 needs seven digits and the field has six. The take must throw and leave the
        // field exactly as it was.
        Record r2 = a.file(Indfat_slot).get(1);
        r2.set_text(97, 6, full);
        a.file(Indfat_slot).put(1, r2);
        EXPECT_THROW(take_next(a, Indfat_slot, 1, "absolute_index"), std::runtime_error) << full;
        EXPECT_EQ(a.file(Indfat_slot).get(1).text(97, 6), full);
    }
}

TEST_F(CountersTest, AnEmptyFileStartsAtOneAndQuantitiesKeepTheirLeadingBlank) {
    Archive a(codes_);
    // Record 1 does not exist yet; it reads as blank, counts as 0, and the take writes it.
    EXPECT_EQ(take_next(a, Indfat_slot, 1, "register_move_count"), 1);
    EXPECT_EQ(a.file(Indfat_slot).get(1).text(57, 5), "1    ");

    // Each call returns the new total: 0 + 100, then 100 - 112.5 = -12.5, then -12.5 + 20 = 7.5.
    EXPECT_FLOAT_EQ(add_to_quantity(a, 6, 2, "art_stock_unloaded", 100), 100);
    EXPECT_FLOAT_EQ(add_to_quantity(a, 6, 2, "art_stock_unloaded", -112.5f), -12.5f);
    EXPECT_FLOAT_EQ(add_to_quantity(a, 6, 2, "art_stock_unloaded", 20), 7.5f);
    EXPECT_EQ(a.file(6).get(2).text(100, 10), " 7.5      ");
    EXPECT_EQ(a.file(6).get(2).text(90, 10), std::string(10, ' '));  // untouched: blank, as a new record
}

// Two terminals taking numbers at once never take the same one.
TEST_F(CountersTest, TwoProcessesTakingAThousandNumbersEachGetTwoThousandDistinctOnes) {
    constexpr int each = 1000;
    int pipes[2][2];
    pid_t pids[2];
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(pipe(pipes[c]), 0);
        pids[c] = fork();
        ASSERT_GE(pids[c], 0);
        if (pids[c] == 0) {
            // Opened after the fork, so each process works through its own Archive.
            Archive a(codes_);
            for (int i = 0; i < each; ++i) {
                const long n = take_next(a, Indfat_slot, 1, "absolute_index");
                if (write(pipes[c][1], &n, sizeof n) != sizeof n) _exit(1);
            }
            // _exit skips the fixture's destructors and the rest of the test run, which belong to
            // the parent.
            _exit(0);
        }
        // The parent must drop its write end, or the read loop below would never see the end of
        // the pipe. Doing it before the next fork also keeps the second child from inheriting it.
        close(pipes[c][1]);
    }
    std::set<long> taken;
    for (int c = 0; c < 2; ++c) {
        long n;
        while (read(pipes[c][0], &n, sizeof n) == sizeof n) taken.insert(n);
        close(pipes[c][0]);
        int status = 0;
        // Waits only after the pipe is drained, so a child cannot be stuck writing to a full pipe.
        waitpid(pids[c], &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(taken.size(), 2u * each);
    // With 2000 distinct numbers starting at 1, a highest of 2000 shows that none was skipped.
    EXPECT_EQ(*taken.rbegin(), 2 * each);
}

}  // namespace
