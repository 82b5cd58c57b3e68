// The operation-code table: entries admitted, saves that take the count
// under its lock, duplicate codes refused.
#include "oilregister/operation_codes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "testsupport/work_folder.h"

namespace qira::oilregister {
namespace {

using namespace archives;

// Exercises the operation-code table through save_code, read_code, find_code and code_count, and
// compares the raw bytes of CODOPE.DAT where the layout matters. rule() builds the entries to
// save. The table's count lives in the first five bytes of record 1, so an append touches that
// record too, and several terminals compete for it. The tests therefore open further archives, or
// fork processes, on the same work folder.
Codope rule(std::string code, std::vector<int> mandatory = {}, std::string description = "") {
    Codope c;
    c.operation_code = std::move(code);
    for (size_t i = 0; i < mandatory.size(); ++i) c.mandatory_fields[i].text = std::to_string(mandatory[i]);
    c.operation_description = std::move(description);
    return c;
}

class OperationCodesTest : public ::testing::Test {
protected:
    std::string bytes(long k) { return archive_.file(kCodeSlot).get(k).bytes(); }
    testsupport::WorkAndRoot folders_{"qira-codope"};
    Archive archive_;
};

TEST(FieldEntry, DigitsFromZeroToFortyNineOrBlank) {
    for (const char* ok : {"", "   ", "0", "1", "12 ", " 49", "07"}) EXPECT_TRUE(valid_field_entry(ok)) << ok;
    // "1E1" is refused although a number reader could take it as 10: an entry must consist of
    // digits, with blanks only around them.
    for (const char* bad : {"50", "-1", "4.9", "1A", "100", "+3", "1E1", "4 9"})
        EXPECT_FALSE(valid_field_entry(bad)) << bad;
}

TEST_F(OperationCodesTest, FirstSaveIsRecordOneAndAppendsRaiseTheCount) {
    EXPECT_EQ(code_count(archive_), 0);
    // Record 0 asks for an append; the outcome tells which record was taken.
    EXPECT_EQ(save_code(archive_, 0, rule("L", {12, 15, 16}, "CONFEZIONAMENTO")).record, 1);
    const std::string first = bytes(1);
    ASSERT_EQ(first.size(), 500u);
    // Five characters each: the count, the code, then the mandatory fields from the first on.
    EXPECT_EQ(first.substr(0, 20), "1    L    12   15   ");
    EXPECT_EQ(first.substr(310, 15), "CONFEZIONAMENTO");
    EXPECT_EQ(first.substr(360, 138), std::string(138, ' '));
    EXPECT_EQ(first.substr(498), "\r\n");

    EXPECT_EQ(save_code(archive_, 2, rule("S1", {5})).record, 2);  // N + 1 appends
    // The first five bytes stay blank outside record 1, the only one that carries the count.
    EXPECT_EQ(bytes(2).substr(0, 10), "     S1   ");
    EXPECT_EQ(bytes(1).substr(0, 5), "2    ");
    // Saving record 1 again keeps the count; saving record 2 leaves it.
    EXPECT_EQ(save_code(archive_, 1, rule("L", {12}, "CONF")).record, 1);
    // The saved entry brings no count of its own, so the 2 must have been kept from the file.
    EXPECT_EQ(bytes(1).substr(0, 15), "2    L    12   ");
    EXPECT_EQ(save_code(archive_, 2, rule("S2")).record, 2);
    EXPECT_EQ(code_count(archive_), 2);
    EXPECT_EQ(trim(read_code(archive_, 2).operation_code), "S2");
}

TEST_F(OperationCodesTest, ACountInExponentFormReadsAsTheWidestCount) {
    // The five count bytes are ".1E48", a number far too large, so the count is held at 99999, the
    // most five digits can show. The search must still end with 0 on a file shorter than one
    // record.
    testsupport::write_file("CODOPE.DAT", ".1E4888888;");
    EXPECT_EQ(code_count(archive_), 99999);
    EXPECT_EQ(find_code(archive_, "L"), 0);
}

TEST_F(OperationCodesTest, AppendTakesTheFreshCountNotTheOneShown) {
    save_code(archive_, 0, rule("A1"));
    // This terminal opened a new record as 2; another one appended record 2
    // meanwhile.
    Archive other;
    save_code(other, 0, rule("A2"));
    EXPECT_EQ(save_code(archive_, 0, rule("A3")).record, 3);
    EXPECT_EQ(code_count(archive_), 3);
    EXPECT_EQ(trim(read_code(archive_, 2).operation_code), "A2");
}

TEST_F(OperationCodesTest, ACodeHeldByAnotherRecordIsRefusedAndNothingWritten) {
    save_code(archive_, 0, rule("A1"));
    save_code(archive_, 0, rule("TL1"));
    const std::string before = bytes(1) + bytes(2);
    // The blanks around the code do not hide the duplicate: codes are compared trimmed.
    const SaveOutcome dup = save_code(archive_, 0, rule(" TL1 "));
    EXPECT_EQ(dup.record, 0);
    EXPECT_EQ(dup.duplicate_of, 2);
    EXPECT_EQ(save_code(archive_, 1, rule("TL1")).duplicate_of, 2);
    EXPECT_EQ(bytes(1) + bytes(2), before);
    // No third record was added either, which comparing the first two could not show.
    EXPECT_EQ(archive_.file(kCodeSlot).count(), 2);
    EXPECT_EQ(save_code(archive_, 2, rule("TL1", {3})).record, 2);  // its own record is no duplicate
    EXPECT_EQ(find_code(archive_, "TL1"), 2);
    // The third argument is a record to leave out of the search, which lets an entry be saved over
    // itself.
    EXPECT_EQ(find_code(archive_, "TL1", 2), 0);
    EXPECT_EQ(find_code(archive_, "  "), 0);
}

TEST_F(OperationCodesTest, TwoTerminalsAppendingAtOnceLoseNoCode) {
    constexpr int each = 40;
    pid_t pids[2];
    for (int c = 0; c < 2; ++c) {
        pids[c] = fork();
        ASSERT_GE(pids[c], 0);
        if (pids[c] == 0) {
            // Opened after the fork, so each process has its own file handles.
            Archive a;
            for (int i = 0; i < each; ++i)
                if (save_code(a, 0, rule(std::string(1, char('A' + c)) + std::to_string(i))).record == 0) _exit(1);
            // _exit skips destructors and test teardown, which belong to the parent process.
            _exit(0);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(code_count(archive_), 2 * each);
    std::set<std::string> codes;
    // The count alone could be right with one code written over another; 80 different codes, A0 to
    // A39 and B0 to B39, show that none was lost.
    for (long k = 1; k <= 2 * each; ++k) codes.insert(trim(read_code(archive_, k).operation_code));
    EXPECT_EQ(codes.size(), 2u * each);
}

}  // namespace
}  // namespace qira::oilregister
