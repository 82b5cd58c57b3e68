/*
 * Checks how a slot number and a set of codes become a file name, and how a name leads back to a
 * record length. file_name joins a stem with, depending on the slot, a folder prefix, the year or
 * season, and the company or archive code as extension. Slots whose stem depends on the program
 * take it as a third argument, often from party_stems. The codes themselves come from helpers that
 * tidy the terminal's settings, tested last; all of it works on strings, with no file opened.
 */
#include "archives/catalogue.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qira::archives;

namespace {

Codes codes_for(std::string year, std::string company, std::string archive = {}) {
    Codes c;
    c.year = std::move(year);
    c.company = std::move(company);
    // Reads c.company because the company parameter has already been moved from. With no archive
    // given, both codes are the same.
    c.archive = archive.empty() ? c.company : std::move(archive);
    c.folder_prefix = "C:\\OLIO\\";
    c.season = "2425";
    c.register_folder = "C:\\REG\\";
    c.register_company = "005";
    return c;
}

}  // namespace

TEST(Catalogue, NamesFollowTheCodesOfEachSlot) {
    // The archive code differs from the company code so that an extension shows which was used:
    // slot 6 gives ARTICO24.DAT, slot 9 TIPFAT24.002.
    const Codes c = codes_for("24", "002", "DAT");
    const struct {
        int slot;
        const char* name;
    } cases[] = {
        {1, "INDCLI24.DAT"},
        {6, "ARTICO24.DAT"},
        {7, "PARAM.002"},
        {8, "INDIT.DAT"},
        {9, "TIPFAT24.002"},
        {12, "INTFAT24.002"},
        {15, "MOVBAN24.DAT"},
        {36, "MOVC-B24.002"},
        {50, "CODFILE"},
        {62, "C:\\OLIO\\MENU.002"},
        {65, "C:\\OLIO\\LASTDATE.002"},
        {70, "INMS2425.002"},
        {71, "MOVS2425.002"},
        {81, "C:\\OLIO\\INCIST24.002"},
        {82, "C:\\OLIO\\CISTER24.002"},
        {83, "C:\\OLIO\\ARTCIS.002"},
        {86, "C:\\OLIO\\RICEZFT.TXT"},
        {91, "C:\\QIRA\\QTERM.DAT"},
        {112, "INTFAT_EX24.002"},
        {122, "EXPORT"},
        {160, "C:\\REG\\LASTDATE.005"},
        {190, "C:\\OLIO\\EXPORT.TXT"},
        {191, "C:\\OLIO\\CODOPE.DAT"},
    };
    for (const auto& k : cases) EXPECT_EQ(file_name(k.slot, c), k.name) << "slot " << k.slot;
}

TEST(Catalogue, TheRecordLengthOfAFileByItsName) {
    Codes c;
    c.year = "25";
    c.company = "001";
    c.archive = "001";
    c.season = "2425";
    EXPECT_EQ(record_length_of("ARTICO25.001", c), 1000u);
    // Names are matched whatever their case.
    EXPECT_EQ(record_length_of("artico25.001", c), 1000u);
    EXPECT_EQ(record_length_of("ALFORN25.001", c), 1000u);  // a party stem
    EXPECT_EQ(record_length_of("DIKTA.001", c), 1054u);
    EXPECT_EQ(record_length_of("INDLK.DAT", c), 21u);
    // A length of 0 means the name belongs to no file under these codes; here the year is 24 and
    // the codes say 25.
    EXPECT_EQ(record_length_of("ARTICO24.001", c), 0u);  // another year
    EXPECT_EQ(record_length_of("NOTES.TXT", c), 0u);
}

// Below year 13, slots 81, 82 and 84 change stem and drop the year: slot 84 gives MOREGOL.002 for
// 12 but MOREGO13.002 for 13. Slot 12 keeps its usual form.
TEST(Catalogue, OlderStemsBelowYearThirteen) {
    const struct {
        const char* year;
        int slot;
        const char* name;
    } cases[] = {
        {"12", 84, "C:\\OLIO\\MOREGOL.002"}, {"13", 84, "C:\\OLIO\\MOREGO13.002"},
        {"09", 81, "C:\\OLIO\\INCISTX.002"}, {"13", 81, "C:\\OLIO\\INCIST13.002"},
        {"12", 82, "C:\\OLIO\\CISTXX.002"},  {"25", 82, "C:\\OLIO\\CISTER25.002"},
        {"12", 12, "INTFAT12.002"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(file_name(k.slot, codes_for(k.year, "002")), k.name) << k.year << " " << k.slot;
    Codes no_prefix = codes_for("12", "DAT");
    no_prefix.folder_prefix.clear();
    EXPECT_EQ(file_name(84, no_prefix), "MOREGOL.DAT");
}

TEST(Catalogue, SingleArchiveModeNamesOnlyTheMasterArchivesWithDat) {
    // Mode "S" turns the archive code into DAT while the company code stays 002, so only slots
    // that use the archive code change extension.
    const Codes c = codes_for("24", "002", archive_code("002", "S"));
    EXPECT_EQ(file_name(2, c, "CLIENT"), "CLIENT24.DAT");
    EXPECT_EQ(file_name(12, c), "INTFAT24.002");
    // The destinations and their per-customer key index go with the customers.
    EXPECT_EQ(file_name(53, c), "DESTIN24.DAT");
    EXPECT_EQ(file_name(152, c), "KIDEST24.DAT");
    EXPECT_EQ(archive_code("002", "N"), "002");
    EXPECT_EQ(archive_code("002", " "), "002");
    EXPECT_EQ(archive_code("002", ""), "002");
}

TEST(Catalogue, ProgramStemsMustBeSet) {
    const Codes c = codes_for("24", "002");
    // Without a stem these slots throw instead of giving a name that lacks one.
    for (int slot : {2, 22, 33, 34, 38}) EXPECT_THROW(file_name(slot, c), std::logic_error) << slot;
    EXPECT_EQ(file_name(33, c, party_stems(2).notes), "NOTFOR$24.002");
    EXPECT_EQ(file_name(22, c, party_stems(3).additional), "ALAGEN24.002");
    EXPECT_EQ(file_name(38, c, "SCAATT"), "SCAATT24.002");
    EXPECT_THROW(party_stems(4), std::out_of_range);
    EXPECT_THROW(file_name(4, c), std::out_of_range);
}

TEST(Catalogue, CompanyCodeAndFolderPrefixFromTheTerminalSettings) {
    const struct {
        std::string text, code;
    } cases[] = {
        {"008", "008"}, {"000", "DAT"}, {"   ", "DAT"}, {"DIS", "DIS"},
        {"DAT", "DAT"}, {"ABC", "DAT"}, {"", "DAT"},    {std::string(3, '\0'), "DAT"},
        {"1  ", "DAT"}, {" 12", "DAT"}, {"1", "1"},
    };
    // Nothing is trimmed or padded: "1" is kept, but "1  " and " 12" contain blanks and fall back
    // to DAT, as do "000" and letters other than DIS or DAT.
    for (const auto& k : cases)
        EXPECT_EQ(company_code_from(k.text), k.code) << '"' << k.text << '"';
    EXPECT_EQ(
        folder_prefix_from(std::string("C:\\OLIO\\") + std::string(6, ' ') + std::string(6, '\0')),
        "C:\\OLIO\\");
    // Built from a count, since a literal would end at its first NUL. A prefix that is all padding
    // comes out empty.
    EXPECT_EQ(folder_prefix_from(std::string(20, '\0')), "");
}
