/*
 * Exercises the year-end file operations directly on files in the current folder, without running
 * the console menu. Most tests write small files whose content is their own name or a short word,
 * call one operation, then compare the folder with what was expected. The backup, restore and
 * next-year tests need only file names, so plain text stands in for records. The reset test needs
 * real records, which the helpers below build and the test reads back by byte offset.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/updater/tests/update_site.h"
#include "launcher/updater/unpack.h"
#include "programs/textdeck/document_reset.h"
#include "programs/textdeck/year_archives.h"
#include "textdeck_fixture.h"

namespace qira::textdeck::testing {
namespace {

namespace fs = std::filesystem;

// Lists entry names in the order they are stored, so a comparison also checks the order of
// writing. An archive that cannot be opened gives an empty list rather than a failure.
std::vector<std::string> zip_names(const fs::path& zip) {
    std::vector<std::string> names;
    struct archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, zip.c_str(), 65536) == ARCHIVE_OK) {
        struct archive_entry* e = nullptr;
        while (archive_read_next_header(a, &e) == ARCHIVE_OK) names.emplace_back(archive_entry_pathname(e));
    }
    archive_read_free(a);
    return names;
}

const YearNames k007{"25", "007", "007", "2425"};

TEST_F(TextDeckTest, TheBackupHoldsTheCompanysYearAndNothingElse) {
    // The last four names each miss by one thing: ARTICO24.007 has another year, ARTICO25.001
    // another company, ARTICO25.DAT the shared code, and X25.007 a stem of one character where
    // five or six are needed.
    for (const char* name : {"ARTICO25.007", "LOTTI25.007", "CLIENT25.007", "PARAM.007", "MOVS2425.007",
                             "TABIVA.DAT", "ARTICO24.007", "ARTICO25.001", "ARTICO25.DAT", "X25.007"})
        write_file(name, name);
    const std::vector<std::string> members = backup_members(fs::current_path(), k007);
    // (MOVS2425.007 is also a six-character stem of year 25.)
    EXPECT_EQ(members, (std::vector<std::string>{"ARTICO25.007", "CLIENT25.007", "LOTTI25.007", "MOVS2425.007",
                                                 "PARAM.007", "TABIVA.DAT"}));
    // One archive for all companies: the shared articles and parties too.
    YearNames shared = k007;
    shared.archive = "DAT";
    EXPECT_NE(std::find(backup_members(fs::current_path(), shared).begin(),
                        backup_members(fs::current_path(), shared).end(), "ARTICO25.DAT"),
              backup_members(fs::current_path(), shared).end());

    std::string error;
    // An older DAT.ZIP is put there first, so that the write has to replace a file and not merely
    // create one.
    write_file("DAT.ZIP", "the backup before");
    ASSERT_TRUE(write_backup(fs::current_path(), members, error)) << error;
    EXPECT_EQ(zip_names("DAT.ZIP"), members);
    struct stat st {};
    ASSERT_EQ(::stat("DAT.ZIP", &st), 0);
    // The mode is given to the work file when it is created and must survive the rename.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists("DAT.ZIP.tmp"));
    // A member that cannot be read: the old backup stays.
    const std::string whole = read_file("DAT.ZIP");
    // The readable member comes first, so the failure arrives when the work archive already has an
    // entry. Only the work file may be lost then.
    EXPECT_FALSE(write_backup(fs::current_path(), {"ARTICO25.007", "MISSING25.007"}, error));
    EXPECT_EQ(read_file("DAT.ZIP"), whole);
}

TEST_F(TextDeckTest, ARestoreTakesOnlyTheBackupsNamesAndNamesTheRest) {
    fs::create_directories("A");
    // The length matters: restore_backup hands the unpacker a record length for each name, so the
    // 1000 bytes must stay a whole number of article records.
    const std::string articles(1000, 'a');
    updater::testing::write_zip("A/DAT.ZIP", {{"ARTICO25.007", articles},
                                              {"../evil.txt", "x"},
                                              {"/abs/evil.txt", "x"},
                                              {"OTHER.TXT", "x"}});
    const updater::Unpacked u = restore_backup("A/DAT.ZIP", fs::current_path(), k007, {"RIPRIST.JNL", "0", {}});
    // Refused names do not make the restore fail: the good entry is written and the other three
    // are only reported.
    ASSERT_TRUE(u.ok) << u.reason;
    EXPECT_EQ(u.files, std::vector<std::string>{"ARTICO25.007"});
    EXPECT_EQ(read_file("ARTICO25.007"), articles);
    EXPECT_EQ(u.refused.size(), 3u);
    EXPECT_FALSE(fs::exists("../evil.txt"));
    EXPECT_FALSE(fs::exists("/abs/evil.txt"));
    EXPECT_FALSE(fs::exists("OTHER.TXT"));
    // The file name given in the switching argument must not remain in the folder after a restore
    // that succeeded.
    EXPECT_FALSE(fs::exists("RIPRIST.JNL"));
}

TEST_F(TextDeckTest, TheNextYearsArchivesAndWhatTheyAlreadyHold) {
    // A leading zero must not make the year octal: "09" is read as 9 and gives "10".
    EXPECT_EQ(next_year_code("09"), "10");
    EXPECT_EQ(next_year_code("25"), "26");
    write_file("ARTICO25.001", "articles");
    write_file("LOTTI25.001", "lots");
    write_file("MOREGO25.001", "moves");
    write_file("ARTICO25.002", "another company");
    const YearNames y{"25", "001", "001", "2425"};
    NextYear plan = next_year_plan(fs::current_path(), y);
    // No file of year 26 exists yet, so nothing would be replaced.
    EXPECT_TRUE(plan.holding.empty());
    std::string error;
    ASSERT_TRUE(copy_to_next_year(fs::current_path(), y, plan, error)) << error;
    EXPECT_EQ(read_file("ARTICO26.001"), "articles");
    EXPECT_EQ(read_file("LOTTI26.001"), "lots");
    // The plan does copy MOREGO25.001, but copy_to_next_year deletes the result as its last step.
    EXPECT_FALSE(fs::exists("MOREGO26.001"));
    EXPECT_FALSE(fs::exists("ARTICO26.002"));
    // Documents already in the next year are named before anything is copied.
    write_file("INTFAT25.001", "");
    // The source INTFAT25.001 may be empty, as it only has to exist to enter the plan. It is the
    // target's size above zero that puts it in `holding`.
    write_file("INTFAT26.001", "a document");
    plan = next_year_plan(fs::current_path(), y);
    // A search and not an exact comparison, because ARTICO26.001 and LOTTI26.001 from the copy
    // above are now in `holding` too.
    EXPECT_NE(std::find(plan.holding.begin(), plan.holding.end(), "INTFAT26.001"), plan.holding.end());
    // 2012: the tanks come from their older names.
    write_file("INCISTX.001", "tank count");
    // These names carry no year, so the scan for year files misses them and only the rule for year
    // 12 brings them in.
    write_file("CISTXX.001", "tanks");
    ASSERT_TRUE(copy_to_next_year(fs::current_path(), {"12", "001", "001", "1112"},
                                  next_year_plan(fs::current_path(), {"12", "001", "001", "1112"}), error));
    EXPECT_EQ(read_file("CISTER13.001"), "tanks");
    EXPECT_EQ(read_file("INCIST13.001"), "tank count");
}

archives::Codes codes_001() {
    archives::Codes codes;
    codes.year = "25";
    // With company and archive equal, each company has its own files, the case in which the reset
    // is allowed. The last test sets them apart to be refused.
    codes.company = codes.archive = "001";
    return codes;
}

// A party with its opening balance and its two running totals as stored.
archives::Party party_totals(const std::string& opening, const std::string& debit, const std::string& credit) {
    archives::Party p;
    // The original text is kept beside the parsed value. The opening balance goes through
    // read_single, the two totals through read_number.
    p.party_opening_balance = {opening, archives::read_single(opening)};
    p.party_turnover1 = {debit, archives::read_number(debit)};
    p.party_turnover2 = {credit, archives::read_number(credit)};
    return p;
}

// Tank 1 with its opening, load and unload (and the mill's kilograms).
void tank_1(testsupport::Company& c, float mill_kg) {
    archives::Cister t;
    t.tank_opening_kg = archives::number_field(1000);
    t.tank_load_kg = archives::number_field(500);
    t.tank_unload_kg = archives::number_field(300);
    if (mill_kg > 0) t.tank_mill_kg = archives::number_field(mill_kg);
    c.tank(1, t);
    // Closed here so that the next Archive opened on the folder, and read_file, find the record on
    // disk.
    c.archive().close_all();
}

TEST_F(TextDeckTest, TheResetFoldsTheTotalsIntoTheOpeningsAndDeletesTheDocuments) {
    // The expected openings follow from these figures: 100.50 + 300 - 120 = 280.5 for the first
    // customer and 0 + 50 - 70 = -20 for the second.
    folders.party(1, 1, party_totals("100.50", "300", "120")).party(1, 2, party_totals("0", "50", "70"));
    folders.party(2, 1, party_totals("10", "5", ""));
    archives::PartyCounters counts;
    counts.party_count = archives::number_field(2);
    counts.party_count2 = archives::number_field(7);
    folders.put(archives::PartyCounters_slot, 1, counts, archives::W_1);
    archives::Artico article;
    article.art_stock_initial = archives::number_field(5);
    article.art_stock_loaded = archives::number_field(2);
    article.art_stock_unloaded = archives::number_field(10);
    folders.article(1, article);
    tank_1(folders, 77);
    // Each file to be emptied or deleted gets content first, otherwise the final check would pass
    // on files that never existed.
    for (const std::string& name : reset_file_names(codes_001())) write_file(name, "x");
    const std::string suppliers = read_file("FORNIT25.001");

    // The reset runs twice on the same folder. The tank is written anew for the second run, but
    // customers and articles are not, so the checks after the loop also show that a second reset
    // leaves the folded figures unchanged.
    for (const bool shared : {false, true}) {
        if (shared) tank_1(folders, 0);
        archives::Archive archive(codes_001());
        const ResetResult r = reset_documents(archive, shared);
        ASSERT_TRUE(r.ok) << r.error;
        const std::string tanks = read_file("CISTER25.001");
        // The first run expects 1000 + 500 - 300 = 1200, the second only 500 - 300 = 200. Both the
        // flag and the mill kilograms differ between the runs.
        EXPECT_EQ(tanks.substr(40, 10), shared ? " 200      " : " 1200     ") << shared;
        EXPECT_EQ(tanks.substr(50, 10) + tanks.substr(60, 10) + tanks.substr(162, 10), std::string(30, ' '));
    }
    const std::string customers = read_file("CLIENT25.001");
    // Thirty bytes cover the opening and the two totals, ten each: the sum stands in the first and
    // the others are blank. The next customer starts 500 bytes on.
    EXPECT_EQ(customers.substr(282, 30), "280.5" + std::string(25, ' '));
    EXPECT_EQ(customers.substr(500 + 282, 10), "-20       ");
    EXPECT_EQ(read_file("INDCLI25.001").substr(5, 5), "     ");
    // Here 5 + 2 - 10 would be -3, yet 0 is expected: a negative stock is not carried over, unlike
    // the customer's -20 above.
    EXPECT_EQ(read_file("ARTICO25.001").substr(80, 30), "0" + std::string(29, ' '));
    EXPECT_EQ(read_file("FORNIT25.001"), suppliers);
    // A file may be gone or left with no bytes; both count as reset.
    for (const std::string& name : reset_file_names(codes_001()))
        EXPECT_TRUE(!fs::exists(name) || fs::file_size(name) == 0) << name;
}

TEST_F(TextDeckTest, TheResetIsRefusedWithOneArchiveForAllCompanies) {
    write_file("INTFAT25.001", "a document");
    archives::Codes codes;
    codes.year = "25";
    codes.company = "001";
    codes.archive = "DAT";
    archives::Archive archive(codes);
    const ResetResult r = reset_documents(archive, false);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("archivio unico"), std::string::npos);
    // The refusal has to come before anything is deleted, so the document must still be whole.
    EXPECT_EQ(read_file("INTFAT25.001"), "a document");
}

}  // namespace
}  // namespace qira::textdeck::testing
