// The town tables the suite is delivered with, read from its data folder
// through their layouts.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/record.h"
#include "platform/paths/suite_files.h"

namespace qira {
namespace {

namespace fs = std::filesystem;

// Empty text fails, so a field with nothing in it can't pass as digits or capitals. The bytes go
// through unsigned char because the ctype functions take no negative values, which bytes above 127
// could otherwise give.
bool all_of(std::string_view text, int (*kind)(int)) {
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (!kind(c)) return false;
    return true;
}

// Accepts printable ASCII without lower-case letters, so digits, blanks and apostrophes pass, as
// in "FORLI'". Padding may follow the name but not precede it, and a name of blanks alone fails.
// The trim test comes first, so name[0] is never read from an empty name.
bool plain_capitals(std::string_view name) {
    for (unsigned char c : name)
        if (c < 32 || c > 126 || std::islower(c)) return false;
    return !archives::trim(name).empty() && name[0] != ' ';
}

// One capital and three digits: "H501" passes, "H50" and "5501" fail. The size is tested first,
// which keeps code[0] and substr(1) in range.
bool cadastral(std::string_view code) {
    return code.size() == 4 && std::isupper(static_cast<unsigned char>(code[0])) && all_of(code.substr(1), isdigit);
}

// Opens a delivered table with its fixed record length. A missing file is recorded with
// ADD_FAILURE because the fatal ASSERT macros can't be used in a function that returns a value.
archives::DataFile table(std::string_view name, size_t length) {
    const fs::path path = paths::suite_data_folder() / std::string(name);
    archives::DataFile file;
    if (!file.open_existing(path, length)) ADD_FAILURE() << "missing " << path;
    return file;
}

TEST(CodeFile, EveryRecordWellFormedAndSortedByName) {
    const archives::DataFile file = table("CODFILE", archives::Codfile_length);
    // The size must be a whole number of records; a remainder would mean a cut record or a wrong
    // length, and the fields would then be read from shifted places.
    ASSERT_EQ(fs::file_size(file.path()) % archives::Codfile_length, 0u);
    long towns = 0, states = 0;
    std::string previous;
    for (long k = 1; k <= file.count(); ++k) {
        archives::Codfile r;
        archives::L_50(file.get(k), r);
        ASSERT_TRUE(plain_capitals(r.cod_town_name)) << k << " " << r.cod_town_name;
        ASSERT_TRUE(cadastral(r.cod_cadastral_code)) << k << " " << r.cod_cadastral_code;
        ASSERT_TRUE(all_of(r.cod_province, isupper)) << k << " " << r.cod_province;
        ASSERT_EQ(r.cod_spare, std::string(6, ' ')) << k;
        // A foreign state is a Z code in province EE, and only that.
        ASSERT_EQ(r.cod_province == "EE", r.cod_cadastral_code[0] == 'Z') << k << " " << r.cod_town_name;
        // The conditional yields the counter itself, not a copy, so the increment lands on the one
        // chosen: "EE" adds a state, any other province a town.
        ++(r.cod_province == "EE" ? states : towns);
        // The empty starting value sorts before any name, so the first record passes. Equal
        // neighbours pass too; only a step backwards in byte order fails.
        ASSERT_LE(previous, r.cod_town_name) << k;
        previous = r.cod_town_name;
    }
    // Together the two counts fix the table at 8,112 records, so a lost or added row shows even
    // when it is well formed.
    EXPECT_EQ(towns, 7896);
    EXPECT_EQ(states, 216);
}

// The tax-code search gives up 1,499 records after an initial's first name:
// every initial's names fit.
TEST(CodeFile, EveryInitialWithinTheSearchReach) {
    const archives::DataFile file = table("CODFILE", archives::Codfile_length);
    std::map<char, long> per_initial;
    // A new initial starts from zero when the map first meets it. Only the first byte of the
    // record is needed, so the fields are not unpacked.
    for (long k = 1; k <= file.count(); ++k) ++per_initial[file.get(k).text(0, 1)[0]];
    for (const auto& [initial, count] : per_initial) EXPECT_LE(count, 1499) << initial;
}

TEST(CodeFile, KnownTownsAndStates) {
    const archives::DataFile file = table("CODFILE", archives::Codfile_length);
    std::map<std::string, std::pair<std::string, std::string>> found;
    for (long k = 1; k <= file.count(); ++k) {
        archives::Codfile r;
        archives::L_50(file.get(k), r);
        // Names are trimmed to match the unpadded ones below. When a name occurs twice, emplace
        // keeps the first record and ignores the later one.
        found.emplace(archives::trim(r.cod_town_name), std::pair{r.cod_province, r.cod_cadastral_code});
    }
    struct Case {
        const char* name;
        const char* province;
        const char* code;
    } cases[] = {
        {"ROMA", "RM", "H501"},     {"MILANO", "MI", "F205"},    {"FORLI'", "FC", "D704"},
        {"CANICATTI'", "AG", "B602"}, {"ZAFFERANA ETNEA", "CT", "M139"}, {"GERMANIA", "EE", "Z112"},
        {"FRANCIA", "EE", "Z110"},  {"SVIZZERA", "EE", "Z133"},  {"MAROCCO", "EE", "Z330"},
    };
    for (const Case& c : cases) {
        // The presence check must come before found[c.name], which would insert an empty pair for
        // an absent name.
        ASSERT_TRUE(found.count(c.name)) << c.name;
        EXPECT_EQ(found[c.name], (std::pair<std::string, std::string>{c.province, c.code})) << c.name;
    }
}

TEST(TownTable, EveryRecordWellFormed) {
    const archives::DataFile file = table("COM_INPS.TXT", archives::ComInps_length);
    ASSERT_EQ(fs::file_size(file.path()) % archives::ComInps_length, 0u);
    std::set<std::string> towns;
    for (long k = 1; k <= file.count(); ++k) {
        archives::ComInps r;
        archives::L_52(file.get(k), r);
        ASSERT_TRUE(all_of(r.town_post_code, isdigit)) << k << " " << r.town_post_code;
        ASSERT_TRUE(all_of(r.town_province, isupper)) << k << " " << r.town_province;
        ASSERT_TRUE(all_of(r.town_istat_code, isdigit)) << k << " " << r.town_istat_code;
        ASSERT_TRUE(all_of(r.town_region, isupper)) << k << " " << r.town_region;
        ASSERT_TRUE(cadastral(r.town_cadastral_code)) << k << " " << r.town_cadastral_code;
        ASSERT_TRUE(plain_capitals(r.town_name)) << k << " " << r.town_name;
        // The three fields are joined and must come to exactly ten blanks, which checks their
        // content and their total width at once.
        ASSERT_EQ(r.town_flag + r.town_extra + r.town_zone, std::string(10, ' ')) << k;
        // The line end is part of the fixed record, so the same file can be read by record number
        // or as lines of text.
        ASSERT_EQ(r.town_line_end, "\r\n") << k;
        towns.insert(r.town_istat_code);
    }
    // One record for each postal code of a town.
    EXPECT_EQ(file.count(), 8570);
    // The set counts a town once however many records it has: 8,570 records for 7,904 codes leave
    // 666 further records for towns with several postal codes.
    EXPECT_EQ(towns.size(), 7904u);
}

TEST(TownTable, KnownTowns) {
    const archives::DataFile file = table("COM_INPS.TXT", archives::ComInps_length);
    // A multimap, since a town has several records under one name. Equal keys stay in insertion
    // order, so the first of a range is the record that comes first in the file.
    std::multimap<std::string, archives::ComInps> found;
    for (long k = 1; k <= file.count(); ++k) {
        archives::ComInps r;
        archives::L_52(file.get(k), r);
        found.emplace(archives::trim(r.town_name), r);
    }
    struct Case {
        const char* name;
        const char* post_code;
        const char* province;
        const char* istat;
        const char* region;
        const char* cadastral;
        size_t post_codes;
    } cases[] = {
        {"ROMA", "00118", "RM", "058091", "LAZ", "H501", 82},
        {"MILANO", "20121", "MI", "015146", "LOM", "F205", 0},
        {"ABANO TERME", "35031", "PD", "028001", "VEN", "A001", 1},
        {"FORLI'", "47121", "FC", "040012", "EMI", "D704", 0},
        {"AOSTA", "11100", "AO", "007003", "VAL", "A326", 1},
    };
    for (const Case& c : cases) {
        const auto [first, end] = found.equal_range(c.name);
        ASSERT_NE(first, end) << c.name;
        const archives::ComInps& r = first->second;  // the lowest postal code comes first
        EXPECT_EQ(r.town_post_code, c.post_code) << c.name;
        EXPECT_EQ(r.town_province, c.province) << c.name;
        EXPECT_EQ(r.town_istat_code, c.istat) << c.name;
        EXPECT_EQ(r.town_region, c.region) << c.name;
        EXPECT_EQ(r.town_cadastral_code, c.cadastral) << c.name;
        // Zero means the number of records is not checked: ROMA must have exactly 82, while MILANO
        // is checked on its first record alone.
        if (c.post_codes) {
            EXPECT_EQ(static_cast<size_t>(std::distance(first, end)), c.post_codes) << c.name;
        }
    }
}

}  // namespace
}  // namespace qira
