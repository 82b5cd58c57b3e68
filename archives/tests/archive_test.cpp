/*
 * Drives an Archive against real files in a scratch folder. O works out a slot's file name from
 * the codes and opens that file, making it if it is missing; put and get then move one record
 * between the file and the slot's buffer, which is the only place record contents are edited. The
 * codes are set before the Archive is built or changed through codes(), and a changed code takes
 * effect at the next O.
 */
#include "archives/archive.h"
#include "testsupport/work_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

using namespace qira::archives;
namespace fs = std::filesystem;

namespace {

// Runs each test in a scratch working folder, with the Windows root beside it.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        codes_.year = "24";
        codes_.company = "002";
        codes_.archive = "002";
    }
    // Looks for the exact spelling, so on a case-sensitive file system it tells TIPFAT24.002 from
    // tipfat24.002.
    bool in_work(const char* name) const { return fs::exists(dir_ / "work" / name); }

    qira::testsupport::WorkAndRoot folders_{"qira-archive"};
    // Must stay below folders_: members are initialised in the order they are declared, and this
    // one reads its path.
    const fs::path dir_ = folders_.path();
    Codes codes_;
};

}  // namespace

TEST_F(ArchiveTest, OpensTheBuiltNameAndMovesRecordsThroughTheBuffer) {
    Archive a(codes_);
    a.O(9);
    EXPECT_TRUE(in_work("TIPFAT24.002"));
    EXPECT_EQ(a.name(9), "TIPFAT24.002");
    EXPECT_EQ(a.buffer(9).size(), 20u);
    a.buffer(9).set_text(0, 2, "FT");
    a.put(9, 3);
    // Overwrites the buffer so that the "FT" read back can only have come from the file.
    a.buffer(9).set_text(0, 2, "XX");
    a.get(9, 3);
    EXPECT_EQ(a.buffer(9).text(0, 2), "FT");
    EXPECT_EQ(a.file(9).count(), 3);
    a.get(9, 500);
    EXPECT_EQ(a.buffer(9), Record(20));
}

TEST_F(ArchiveTest, AFileInAnotherCaseIsOpenedAndNoneIsMadeBesideIt) {
    // Written by another program in lower case: opened as it is, and no
    // upper-case one appears beside it; a missing one is made as named.
    {
        // The inner scope ends the writer before its file is renamed.
        Archive writer(codes_);
        writer.O(9);
        writer.buffer(9).set_text(0, 2, "DD");
        writer.put(9, 1);
    }
    fs::rename(dir_ / "work" / "TIPFAT24.002", dir_ / "work" / "tipfat24.002");
    Archive a(codes_);
    a.O(9);
    a.get(9, 1);
    EXPECT_EQ(a.buffer(9).text(0, 2), "DD");
    EXPECT_FALSE(in_work("TIPFAT24.002"));
    a.O(12);
    EXPECT_TRUE(in_work("INTFAT24.002"));
}

TEST_F(ArchiveTest, SingleArchiveModePutsPartiesBesideTheCompanysDocuments) {
    codes_.archive = archive_code(codes_.company, "S");
    Archive a(codes_);
    // Slots 2 and 22 have no stem of their own, so the party type must be set before they are
    // opened.
    a.set_party_type(1);
    a.O(2);
    a.O(12);
    EXPECT_TRUE(in_work("CLIENT24.DAT"));
    EXPECT_TRUE(in_work("INTFAT24.002"));
    a.set_party_type(2);
    a.O(22);
    EXPECT_TRUE(in_work("ALFORN24.DAT"));
}

TEST_F(ArchiveTest, ReopeningClosesFirstAndFollowsNewCodes) {
    Archive a(codes_);
    a.O(11);
    a.codes().year = "25";
    a.O(11);
    EXPECT_EQ(a.name(11), "INDFAT25.002");
    a.buffer(11).set_text(0, 5, "7");
    a.put(11, 1);
    EXPECT_EQ(fs::file_size(dir_ / "work" / "INDFAT25.002"), 108u);
    // Still empty: the put after the second O went to the 25 file alone.
    EXPECT_EQ(fs::file_size(dir_ / "work" / "INDFAT24.002"), 0u);
}

TEST_F(ArchiveTest, TerminalNumberFileIsOpenedOnceUnderTheRoot) {
    Archive a(codes_);
    a.O(91);
    EXPECT_TRUE(fs::exists(dir_ / "root" / "C" / "QIRA" / "QTERM.DAT"));
    a.buffer(91).set_text(0, 4, "0007");
    // If the next O opened the file again, it would resolve the name under this other root.
    setenv("QIRA_ROOT", (dir_ / "elsewhere").c_str(), 1);
    a.O(91);  // keeps the file it has
    a.put(91, 1);
    EXPECT_EQ(fs::file_size(dir_ / "root" / "C" / "QIRA" / "QTERM.DAT"), 4u);
}

TEST_F(ArchiveTest, PomaceWorkNameAndSeason) {
    codes_.season = "2425";
    Archive a(codes_);
    a.O(71);
    a.O_71_X();
    EXPECT_EQ(a.name(71), "MOVSANXX");
    EXPECT_TRUE(in_work("MOVS2425.002"));
    EXPECT_TRUE(in_work("MOVSANXX"));
}

TEST_F(ArchiveTest, MissingPrefixFolderLeavesTheSlotClosed) {
    codes_.folder_prefix = "OLIO\\";
    Archive a(codes_);
    try {
        a.O(84);
        FAIL() << "opened in a missing folder";
    } catch (const DataFileError& e) {
        EXPECT_TRUE(e.missing_folder());
    }
    // A failed open leaves nothing half open, and the same Archive can open the slot once the
    // folder exists.
    EXPECT_FALSE(a.is_open(84));
    EXPECT_THROW(a.get(84, 1), DataFileError);
    fs::create_directory(dir_ / "work" / "OLIO");
    a.O(84);
    EXPECT_TRUE(fs::exists(dir_ / "work" / "OLIO" / "MOREGO24.002"));
}

TEST_F(ArchiveTest, RefusesSlotsOutsideTheCatalogueAndUnsetStems) {
    Archive a(codes_);
    EXPECT_THROW(a.O(4), std::out_of_range);
    EXPECT_THROW(a.buffer(300), std::out_of_range);
    // Slot 38 is in the catalogue but has no name until set_stem. The slot 4 check names
    // std::out_of_range because that type is itself a logic_error, which would match both
    // failures.
    EXPECT_THROW(a.O(38), std::logic_error);
    a.set_stem(38, "SCAATT");
    a.O(38);
    EXPECT_TRUE(in_work("SCAATT24.002"));
}

TEST_F(ArchiveTest, CounterStepWorksOnTheSlotsBuffer) {
    Archive a(codes_);
    a.O(37);
    // The file starts empty, so the first pass reads a blank field as 0 and stores 1; the third
    // stores 3.
    for (int i = 0; i < 3; ++i)
        a.locked_update(
            37, 1, [](Record& r) { r.set_text(0, 5, std::to_string(int(r.number(0, 5)) + 1)); });
    EXPECT_EQ(a.buffer(37).text(0, 5), "3    ");
    a.buffer(37) = Record(5);
    a.get(37, 1);
    EXPECT_EQ(a.buffer(37).number(0, 5), 3);
}
