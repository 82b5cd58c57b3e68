/*
 * Exercises the citrus season files on disk in a work folder: how a slot becomes a file name and
 * record length, how slot 302 moves to a work copy and back, where a grower's crop keys lie, and
 * how compaction drops deliveries that are no longer live. Records go in through the archive's
 * slot buffers. Results are mostly read back as raw bytes or through a separate DataFile, so the
 * checks see what reached the disk and not what the archive holds in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "parties/citrus_files.h"
#include "testsupport/work_folder.h"

namespace qira::partydesk {
namespace {

using archives::Indagr;
using archives::Kcolt;
using archives::Movagr;
using archives::Indagr_length;
using archives::Movagr_length;
constexpr int counters_slot = archives::Indagr_slot;
constexpr int deliveries_slot = archives::Movagr_slot;
constexpr int crop_keys_slot = archives::Kcolt_slot;

// A missing file yields an empty string just as an empty file does, so tests that care about
// absence ask the file system as well.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CitrusFilesTest : public ::testing::Test {
protected:
    // A delivery record of the given grower and type, as W_302 writes it.
    static archives::Record delivery(int grower, std::string type) {
        Movagr d;
        d.grower.text = std::to_string(grower);
        d.delivery_type.text = std::move(type);
        d.gross_kg.text = "1000";
        archives::Record r;
        archives::W_302(d, r);
        return r;
    }

    // Leaves slot 301 open with the record still in its buffer. The crate type count is there to
    // show that compaction, which rewrites the deliveries count, keeps its neighbours.
    void write_counters(std::string_view deliveries) {
        Indagr counters;
        counters.deliveries.text = deliveries;
        counters.crate_types.text = "4";
        archives::Record r;
        archives::W_301(counters, r);
        files.O(counters_slot);
        files.buffer(counters_slot) = r;
        files.put(counters_slot, 1);
    }

    // Reads record 1 through a DataFile of its own, bypassing the archive's buffer for the slot.
    Indagr counters() {
        Indagr c;
        archives::DataFile file("INDAGR24.001", Indagr_length);
        archives::L_301(file.get(1), c);
        return c;
    }

    static archives::Codes season_codes() {
        archives::Codes codes;
        codes.year = "24";
        codes.company = "001";
        return codes;
    }

    // Declared before the archive, so the folder is set up first and outlives it on the way down.
    testsupport::WorkFolder folder{"partyshared"};
    archives::Archive files{season_codes()};
};

// Some names carry year and company (MOVAGR24.001), others the company alone (CESTEL.001). Slot
// 303 takes its stem from the caller.
TEST_F(CitrusFilesTest, NamesAndLengths) {
    struct Case {
        int slot;
        const char* stem;
        const char* name;
        size_t length;
    } cases[] = {
        {301, "", "INDAGR24.001", 35},  {302, "", "MOVAGR24.001", 1000}, {303, "DESATN.", "DESATN.001", 78},
        {310, "", "CESTEL.001", 200},   {311, "", "CERACC.001", 500},    {312, "", "COLTUR24.001", 2000},
        {313, "", "IMPEGN24.001", 500}, {314, "", "K-COLT24.001", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(archives::file_name(c.slot, files.codes(), c.stem), c.name);
        EXPECT_EQ(archives::catalogue_entry(c.slot).length, c.length);
        files.set_stem(c.slot, c.stem);
        files.O(c.slot);
        EXPECT_TRUE(std::filesystem::exists(c.name)) << c.name;  // created empty
        EXPECT_EQ(files.file(c.slot).record_length(), c.length);
    }
    for (int missing : {300, 304, 309, 315}) {
        EXPECT_THROW(files.O(missing), std::out_of_range) << missing;
        EXPECT_THROW(archives::file_name(missing, files.codes()), std::out_of_range);
    }
    // The slot was opened above with a stem; clearing it must make the next opening fail instead
    // of reusing the earlier name.
    files.set_stem(303, "");
    EXPECT_THROW(files.O(303), std::logic_error);
}

TEST_F(CitrusFilesTest, WorkCopyTakesSlot302UntilItIsOpenedAgain) {
    files.O(deliveries_slot);
    files.buffer(deliveries_slot) = delivery(1, "1");
    files.put(deliveries_slot, 1);
    files.O_302_X("0001");
    EXPECT_EQ(files.name(deliveries_slot), "MOVAGRXXX0001");
    files.buffer(deliveries_slot) = delivery(2, "1");
    files.put(deliveries_slot, 1);
    // Reading the record back replaces the buffer assigned above, so the comparison tests the
    // file.
    files.get(deliveries_slot, 1);
    EXPECT_EQ(files.buffer(deliveries_slot), delivery(2, "1"));
    files.O(deliveries_slot);
    files.get(deliveries_slot, 1);
    EXPECT_EQ(files.buffer(deliveries_slot), delivery(1, "1"));
    // Comparing whole files shows that each holds exactly its own single record and that neither
    // write went to the other.
    EXPECT_EQ(contents("MOVAGRXXX0001"), delivery(2, "1").bytes());
    EXPECT_EQ(contents("MOVAGR24.001"), delivery(1, "1").bytes());
}

TEST_F(CitrusFilesTest, CropKeysOfAGrower) {
    // Growers have consecutive blocks of keys: (3 - 1) * 200 + 1 = 401, and the block's last key
    // is 600.
    EXPECT_EQ(crop_key_record(3, 1, 200), 401);
    EXPECT_EQ(crop_key_record(3, 200, 200), 600);
    EXPECT_EQ(crop_key_record(1, 1, 50), 1);

    files.O(crop_keys_slot);
    Kcolt key;
    for (long k : {401L, 402L, 404L}) {
        key.crop_record.text = std::to_string(k - 400);
        archives::W_314(key, files.buffer(crop_keys_slot));
        files.put(crop_keys_slot, k);
    }
    // Record 403 was skipped in the writing, so the gap counts as free although 404 is taken.
    EXPECT_EQ(first_free_crop_slot(files, 3, 200), 3);
    EXPECT_EQ(first_free_crop_slot(files, 4, 200), 1);  // past the end: all free
    // With two keys to a grower, grower 201 starts at 200 * 2 + 1 = 401; a full block gives 0,
    // which is no valid slot.
    EXPECT_EQ(first_free_crop_slot(files, 201, 2), 0);  // records 401 and 402 are taken
}

// Types 1, 2 and 3 survive; 0, blank and X are dropped, so six records become three.
TEST_F(CitrusFilesTest, CompactionKeepsLiveDeliveriesInOrderWithoutGaps) {
    write_counters("6");
    files.O(deliveries_slot);
    const struct {
        int grower;
        const char* type;
    } season[] = {{11, "1"}, {12, "0"}, {13, "2"}, {14, " "}, {15, "3"}, {16, "X"}};
    long k = 0;
    for (const auto& d : season) {
        files.buffer(deliveries_slot) = delivery(d.grower, d.type);
        files.put(deliveries_slot, ++k);
    }
    // This terminal's work copy left over from an interrupted run, longer
    // than the result, and another terminal's, which is not this run's.
    {
        // Eight records against three survivors: were the copy not emptied first, records 4 to 8
        // would trail the live ones and break the byte comparison below.
        archives::DataFile stale("MOVAGRXXX0001", Movagr_length);
        for (long j = 1; j <= 8; ++j) stale.put(j, delivery(99, "1"));
        archives::DataFile other("MOVAGRXXX0002", Movagr_length);
        other.put(1, delivery(98, "1"));
    }
    // The old file stays whole under a reader that has it open: the new one
    // comes in by a rename, never by writing over it.
    const int old_reader = ::open("MOVAGR24.001", O_RDONLY);
    ASSERT_GE(old_reader, 0);

    EXPECT_EQ(compact_deliveries(files, "0001"), 3);

    EXPECT_EQ(contents("MOVAGR24.001"), delivery(11, "1").bytes() + delivery(13, "2").bytes() +
                                            delivery(15, "3").bytes());
    EXPECT_FALSE(std::filesystem::exists("MOVAGRXXX0001"));
    EXPECT_EQ(contents("MOVAGRXXX0002"), delivery(98, "1").bytes());
    EXPECT_FALSE(files.is_open(deliveries_slot));
    EXPECT_EQ(counters().deliveries.text, archives::fit("3", 5));
    EXPECT_EQ(counters().crate_types.text, archives::fit("4", 5));
    Indagr in_buffer;
    archives::L_301(files.buffer(counters_slot), in_buffer);
    // The buffer was filled with 6 by write_counters, so this shows that the count is renewed in
    // memory as well as on disk.
    EXPECT_EQ(in_buffer.deliveries.value, 3);

    std::string old(6000, '\0');
    // The descriptor still refers to the replaced file, whose six records of 1,000 bytes must all
    // be there; the dropped second one starts at offset 1000.
    EXPECT_EQ(::pread(old_reader, old.data(), old.size(), 0), 6000);
    ::close(old_reader);
    EXPECT_EQ(old.substr(1000, 1000), delivery(12, "0").bytes());
}

// A result of 0 leaves the dead records, the count of 2 and the file's bytes as they were, with no
// work copy left behind.
TEST_F(CitrusFilesTest, CompactionWithNothingLiveChangesNothing) {
    write_counters("2");
    files.O(deliveries_slot);
    files.buffer(deliveries_slot) = delivery(11, "0");
    files.put(deliveries_slot, 1);
    files.buffer(deliveries_slot) = delivery(12, " ");
    files.put(deliveries_slot, 2);
    const std::string before = contents("MOVAGR24.001");

    EXPECT_EQ(compact_deliveries(files, "0001"), 0);
    EXPECT_EQ(contents("MOVAGR24.001"), before);
    EXPECT_EQ(counters().deliveries.text, archives::fit("2", 5));
    EXPECT_FALSE(std::filesystem::exists("MOVAGRXXX0001"));
}

}  // namespace
}  // namespace qira::partydesk
