// Saving crops: a new crop takes the next record and writes only the crop
// count; a crop number taken meanwhile gives the next free one; two
// processes creating crops at once get distinct records, each with its own
// commitments.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/record_fields.h"
#include "programs/DIVEVOZ/crop_store.h"
#include "programs/DIVEVOZ/tests/divevoz_fixture.h"
#include "testsupport/at_once.h"
#include "testsupport/records.h"

namespace qira::divevoz {
namespace {

using archives::Archive;

// Saves crops through save_crop and then checks the data files as raw text at fixed byte offsets.
// Every test gets a folder of its own with five crop numbers per member, and open gives an Archive
// that folder's codes and the four slots a save needs. Two Archive objects on one folder play two
// terminals, and the last test uses two processes.
class CropStoreTest : public ::testing::Test {
protected:
    CropStoreTest() : folder_("divevoz-crops") {}

    void open(Archive& a) {
        a.codes() = folder_.archive().codes();
        for (int slot : {archives::Indagr_slot, archives::Coltur_slot, archives::Impegn_slot, archives::Kcolt_slot})
            a.O(slot);
    }

    static archives::Coltur crop(const std::string& town) {
        archives::Coltur c;
        c.land_town = town;
        c.area = "01.00.00";
        c.plants = {"400", 400};
        return c;
    }

    // The text and its number are both stored; kg must start with a number, or std::stod throws.
    static archives::Impegn committing(const std::string& kg) {
        archives::Impegn i;
        i.quantities[0] = {kg, std::stod(kg)};
        return i;
    }

    testing::LandFolder folder_;
};

TEST_F(CropStoreTest, ANewCropTakesTheNextRecordAndItsOwnSlot) {
    Archive a;
    open(a);
    const std::string counters_before = folder_.file("INDAGR24.001");
    SavedCrop saved = save_crop(a, 2, 5, 1, 0, crop("PALERMO"), committing("1500"));
    EXPECT_EQ(saved.record, 1);
    EXPECT_EQ(saved.crop_number, 1);
    // Another terminal took crop number 2 of member 2 meanwhile.
    Archive other;
    open(other);
    // Keys run by member, five to each: member 2's crop 2 is (2 - 1) * 5 + 2 = 7.
    other.get(archives::Kcolt_slot, 7);
    documents::set_field(other.buffer(archives::Kcolt_slot), archives::Kcolt_slot, "crop_record", "9");
    other.put(archives::Kcolt_slot, 7);
    saved = save_crop(a, 2, 5, 2, 0, crop("CATANIA"), committing("200"));
    // The record follows the crop count, which stood at 1, and not the 9 just planted in the key.
    EXPECT_EQ(saved.record, 2);
    EXPECT_EQ(saved.crop_number, 3);
    a.close_all();
    other.close_all();
    const std::string counters = folder_.file("INDAGR24.001");
    EXPECT_EQ(counters.substr(30, 5), archives::fit("2", 5));
    EXPECT_EQ(counters.substr(0, 30), counters_before.substr(0, 30));
    const std::string keys = folder_.file("K-COLT24.001");
    // Keys are 7 bytes wide, so key 6 (member 2, crop 1) starts at byte 35 and key 8 (crop 3) at
    // 49.
    EXPECT_EQ(keys.substr(5 * 7, 7), archives::fit("1", 7));
    EXPECT_EQ(keys.substr(7 * 7, 7), archives::fit("2", 7));
    const std::string coltur = folder_.file("COLTUR24.001");
    ASSERT_EQ(coltur.size(), 4000u);
    EXPECT_EQ(coltur.substr(0, 4), "2   ");
    // Crop records are 2000 bytes with the town at offset 4, so this is the second record's town.
    EXPECT_EQ(coltur.substr(2004, 7), "CATANIA");
    EXPECT_EQ(folder_.file("IMPEGN24.001").substr(500, 8), archives::fit("200", 8));
}

TEST_F(CropStoreTest, AMemberWithoutAFreeCropNumberIsRefused) {
    Archive a;
    open(a);
    for (long n = 1; n <= 5; ++n) save_crop(a, 1, 5, n, 0, crop("PALERMO"), committing("1"));
    const std::string before = folder_.file("COLTUR24.001");
    // Number 1 is taken and so are the other four, so the search finds nothing within the member's
    // own five.
    EXPECT_THROW(save_crop(a, 1, 5, 1, 0, crop("PALERMO"), committing("1")), CropRefused);
    a.close_all();
    EXPECT_EQ(folder_.file("COLTUR24.001"), before);
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(30, 5), archives::fit("5", 5));
}

TEST_F(CropStoreTest, TwoProcessesCreatingCropsGetDistinctRecords) {
    EXPECT_TRUE(testsupport::run_at_once(2, [&](int member) {
        Archive a;
        open(a);
        // Number 1 is asked for every time; from the second crop on, the save has to move to the
        // next free number.
        for (long k = 1; k <= 5; ++k)
            save_crop(a, member, 5, 1, 0, crop(std::to_string(member * 100 + k)),
                      committing(std::to_string(member * 1000 + k)));
        a.close_all();
    }));
    const std::string coltur = folder_.file("COLTUR24.001");
    const std::string impegn = folder_.file("IMPEGN24.001");
    ASSERT_EQ(coltur.size(), 10u * 2000);
    std::set<std::string> towns;
    for (size_t k = 0; k < 10; ++k) {
        const std::string town = archives::trim(coltur.substr(k * 2000 + 4, 30));
        // Member 1's crop 3 has town 103 and commits 1003, and 103 / 100 * 1000 + 103 % 100 gives
        // 1003 again.
        towns.insert(town);
        // Each crop's commitments are its own: member m, crop k commits m*1000+k.
        EXPECT_EQ(archives::trim(impegn.substr(k * 500, 8)), std::to_string(std::stol(town) / 100 * 1000 + std::stol(town) % 100));
    }
    // Ten different towns show that no record was overwritten by the other process.
    EXPECT_EQ(towns.size(), 10u);
    EXPECT_EQ(folder_.file("INDAGR24.001").substr(30, 5), archives::fit("10", 5));
}

}  // namespace
}  // namespace qira::divevoz
