/*
 * Checks that compacting the movements drops the cancelled ones, closes the gaps and brings the
 * count into line, or else leaves everything untouched. Each test writes movements and a count,
 * closes the archive, reopens the slots and calls compact_movements(). It then compares the result
 * with the raw bytes of the movements file. The cases are a normal run with a second archive open,
 * a run with nothing to keep, and one whose work file cannot be made.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "deror_fixture.h"
#include "programs/DEROR/compaction.h"
#include "programs/DEROR/movement_store.h"
#include "programs/DEROR/shared_records.h"

namespace qira::deror {
namespace {

using namespace archives;
using testing::DerorFolder;
namespace fs = std::filesystem;

// Movements 1 to 5 with 2 and 4 cancelled, and a sixth one past the count
// of 5 that a lowered count had lost.
void five_with_two_cancelled(DerorFolder& f) {
    // Codes 101 to 106 follow the original positions, so they still identify each record after it
    // has moved.
    for (long k = 1; k <= 6; ++k) f.write_movement(k, "151023", 1, "V", 1, 1000 + k, 0, 100 + k);
    for (long k : {2L, 4L}) {
        f.archive().get(71, k);
        Movs m;
        L_71(f.archive().buffer(71), m);
        f.put(71, k, cancelled(m), W_71);
    }
    f.write_count(5);
    f.archive().close_all();
}

// Records are 1000 bytes long and count from 1, with the code in five characters at offset 237.
// For k = 3 the read starts at 2237. The blanks after the digits are ignored by stol, which throws
// if there are no digits.
long code_of(const std::string& movs, long k) {
    return std::stol(movs.substr(static_cast<size_t>(k - 1) * 1000 + 237, 5));
}

TEST(Compaction, KeepsDatedRecordsToTheFileEndAndReplacesMovsWhole) {
    DerorFolder f("deror-compact");
    five_with_two_cancelled(f);
    f.open_slots();
    // Another terminal holding MOVS open sees the new file at its next save.
    Archive other(f.archive().codes());
    other.O(70);
    other.O(71);

    const Compaction done = compact_movements(f.archive(), "0001");
    ASSERT_TRUE(done.error.empty()) << done.error;
    // Movements 1, 3, 5 and 6 stay. The sixth lies past the old count of 5, so it is also reported
    // in beyond_count.
    EXPECT_EQ(done.kept, 4);
    EXPECT_EQ(done.beyond_count, 1);
    EXPECT_EQ(movement_count(f.archive()), 4);
    const std::string movs = f.file("MOVS2324.001");
    ASSERT_EQ(movs.size(), 4000u);
    EXPECT_EQ(code_of(movs, 1), 101);
    EXPECT_EQ(code_of(movs, 2), 103);
    EXPECT_EQ(code_of(movs, 3), 105);
    EXPECT_EQ(code_of(movs, 4), 106);
    EXPECT_FALSE(fs::exists(f.work() / "MOVSANXX0001"));

    Movs m = cancelled(Movs{});
    m.pom_entry_date = "161023";
    save_movement(other, 4, m);
    other.close_all();
    // Record 4 starts at byte 3000. Had the other archive still been writing to the replaced file,
    // its date would not appear here.
    EXPECT_EQ(f.file("MOVS2324.001").substr(3000, 6), "161023");
}

TEST(Compaction, NothingToKeepLeavesEverythingAsItWas) {
    DerorFolder f("deror-compact-none");
    f.write_movement(1, "", 0, "", 0, 0, 0, 101);
    f.write_count(1);
    f.archive().close_all();
    const std::string before = f.file("MOVS2324.001");
    testsupport::write_file(f.work() / "MOVSANXX0001", std::string(3000, 'x'));  // left by a crash
    f.open_slots();
    const Compaction done = compact_movements(f.archive(), "0001");
    // No error together with zero kept means there was nothing to keep. A failure also keeps zero
    // but fills in the error.
    EXPECT_EQ(done.kept, 0);
    EXPECT_TRUE(done.error.empty());
    EXPECT_EQ(movement_count(f.archive()), 1);
    EXPECT_EQ(f.file("MOVS2324.001"), before);
    EXPECT_FALSE(fs::exists(f.work() / "MOVSANXX0001"));
}

TEST(Compaction, AFailedWorkFileLeavesMovsAlone) {
    DerorFolder f("deror-compact-fail");
    five_with_two_cancelled(f);
    const std::string before = f.file("MOVS2324.001");
    fs::create_directory(f.work() / "MOVSANXX0001");  // in the way of the work file
    // A file inside keeps the directory from being removed by a plain remove, which would succeed
    // on an empty one.
    testsupport::write_file(f.work() / "MOVSANXX0001" / "keep", "x");
    f.open_slots();
    const Compaction done = compact_movements(f.archive(), "0001");
    EXPECT_FALSE(done.error.empty());
    EXPECT_EQ(done.kept, 0);
    EXPECT_EQ(movement_count(f.archive()), 5);
    EXPECT_EQ(f.file("MOVS2324.001"), before);
}

}  // namespace
}  // namespace qira::deror
