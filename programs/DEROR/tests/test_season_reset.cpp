/*
 * Holds the season reset to its order: the backup comes first, and only then are the season's
 * files emptied and its deliveries taken off the debits. Both tests build the same season, keep
 * copies of the files and call reset_season. One compares the copies with the untouched and
 * restored files; the other makes the backup fail and expects the files unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "deror_fixture.h"
#include "programs/DEROR/season_reset.h"
#include "programs/DEROR/shared_records.h"
#include "testsupport/tmux.h"

namespace qira::deror {
namespace {

using namespace archives;
using testing::DerorFolder;
namespace fs = std::filesystem;

// Two deliveries of supplier 1 (550.00 and 275.00) in its debit of 1000.00,
// a processing record, and an advance that the reset must keep.
void season_with_movements(DerorFolder& f) {
    f.write_movement(1, "151023", 1, "V", 1, 1500, 500, 101);
    f.write_movement(2, "161023", 1, "V", 1, 1000, 500, 102);
    f.write_count(2);
    f.archive().set_party_type(2);
    f.archive().O(2);
    change_field(f.archive(), 2, 1, "party_turnover1", [](std::string_view) { return std::string(" 1000"); });
    Lavs processing;
    processing.day_column0[0] = "2000";
    processing.day_column1[0] = number_field(1500);
    f.put(Lavs_slot, 10, processing, W_73);
    Mfoa advance;
    advance.advance_date[0] = "201023";
    advance.advance_amount[0] = number_field(300);
    f.put(Mfoa_slot, 1, advance, W_75);
    // Closed so that each test reads the finished files and opens the slots for the reset itself.
    f.archive().close_all();
}

TEST(SeasonReset, BacksUpChecksThenEmptiesAndTakesTheSeasonOffTheDebits) {
    DerorFolder f("deror-reset");
    season_with_movements(f);
    // Copies must be taken before the reset, while these three files still hold the season.
    const std::string inms = f.file("INMS2324.001"), movs = f.file("MOVS2324.001"), lavs = f.file("LAVS2324.001");
    const std::string pars = f.file("PARS2324.001"), mfoa = f.file("MFOA2324.001");
    f.open_slots();
    f.archive().O(73);
    const SeasonReset done = reset_season(f.archive(), f.work() / "backup", "20231015-120000", "0001");
    ASSERT_TRUE(done.error.empty()) << done.error;
    // The name carries the season, the 001 of the file names and the last two arguments, 0001
    // becoming T0001.
    EXPECT_EQ(done.backup.filename(), "AZZERA_2324_001_20231015-120000_T0001.zip");
    EXPECT_EQ(movement_count(f.archive()), 0);
    // Record 1 is fetched again after the reset: 1000 less 550 and 275 leaves 175.
    f.archive().get(2, 1);
    EXPECT_DOUBLE_EQ(f.archive().buffer(2).number_double(292, 10), 175);
    f.archive().close_all();
    for (const char* name : {"INMS2324.001", "MOVS2324.001", "LAVS2324.001"}) EXPECT_EQ(f.file(name), "") << name;
    EXPECT_EQ(f.file("PARS2324.001"), pars);
    EXPECT_EQ(f.file("MFOA2324.001"), mfoa);

    // The backup gives the three files back as they were.
    const fs::path out = f.work() / "restored";
    int status = -1;
    testsupport::run_program({"python3", "-m", "zipfile", "-e", done.backup.string(), out.string()}, false, &status);
    // Stops here when the extraction fails, since the comparisons below would then say nothing
    // about the backup.
    ASSERT_EQ(status, 0);
    EXPECT_EQ(testsupport::read_file(out / "INMS2324.001"), inms);
    EXPECT_EQ(testsupport::read_file(out / "MOVS2324.001"), movs);
    EXPECT_EQ(testsupport::read_file(out / "LAVS2324.001"), lavs);
}

TEST(SeasonReset, ABackupThatCannotBeWrittenStopsItBeforeAnythingIsEmptied) {
    DerorFolder f("deror-reset-ro");
    season_with_movements(f);
    // A file where the backup folder's parent should be: no folder can be
    // made there, whoever runs the test.
    testsupport::write_file(f.work() / "COPIE", "x");
    const fs::path folder = f.work() / "COPIE" / "backup";
    const std::string movs = f.file("MOVS2324.001"), fornit = f.file("FORNIT23.001");
    f.open_slots();
    f.archive().O(73);
    const SeasonReset done = reset_season(f.archive(), folder, "20231015-120000", "0001");
    EXPECT_FALSE(done.error.empty());
    // The empty path tells the caller that there is no backup to point to.
    EXPECT_TRUE(done.backup.empty());
    f.archive().close_all();
    EXPECT_EQ(f.file("MOVS2324.001"), movs);
    // A successful reset changes the debits too, so this file is compared along with the season's
    // own.
    EXPECT_EQ(f.file("FORNIT23.001"), fornit);
    EXPECT_EQ(f.file("INMS2324.001"), " 2   ");
}

}  // namespace
}  // namespace qira::deror
