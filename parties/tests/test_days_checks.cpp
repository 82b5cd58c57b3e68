#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "framework/tables.h"
#include "parties/days.h"
#include "parties/taxchecks.h"

namespace qira::partydesk {
namespace {

TEST(GIORDIF, CountsDaysBetweenMonthFirstTexts) {
    struct Case {
        const char* first;
        const char* second;
        int days;
    } cases[] = {
        {"12-31-2023", "01-01-2024", 1},
        {"01-01-2024", "12-31-2023", -1},
        {"07-14-2024", "07-14-2024", 0},
        {"01-01-2024", "03-01-2024", 60},  // across 29 February
        {"01-01-2023", "03-01-2023", 59},
        {"02-28-1900", "03-01-1900", 1},   // 1900 is no leap year
        {"02-28-2000", "03-01-2000", 2},   // 2000 is
        {"12-31-1999", "01-01-2000", 1},
        {"01-01-1999", "01-01-2000", 365},
        {"01-01-2024", "12-31-2024", 365},
        {"01-01-2024", "01-01-2025", 366},
        {"01/01/2024", "05/03/2024", 123},  // month first: the 3rd of May
        {"13-01-2023", "01-01-2024", 0},    // month 13 rolls over into January
        {"03-00-2024", "02-29-2024", 0},    // day 0 is the last of the month before
    };
    for (const Case& c : cases) EXPECT_EQ(GIORDIF(c.first, c.second), c.days) << c.first << " -> " << c.second;
}

TEST(GIORDIF, ReadsWhatTheTextsYieldWithoutRefusing) {
    // Empty text: month 0, day 0, year 0.
    EXPECT_EQ(GIORDIF("", "01-01-2000"), 2451545 - 1721028);
    // A two-digit year is read from the last four characters, "1-24", as 1.
    EXPECT_EQ(GIORDIF("01-01-0001", "01-01-24"), 0);
    EXPECT_EQ(GIORDIF("xx-yy-zzzz", ""), 0);
}

TEST(GIORDIF, DifferenceBeyondTheRangeIsHeldAtItsEnd) {
    // Years of "9E99" and "-9E9" give serial numbers at the two ends.
    EXPECT_EQ(GIORDIF("01-01--9E9", "01-01-9E99"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GIORDIF("01-01-9E99", "01-01--9E9"), std::numeric_limits<std::int32_t>::min());
}

class TaxChecks : public ::testing::Test {
protected:
    framework::ConstantTables tables = framework::r21470("010124");
};

TEST_F(TaxChecks, TaxCodeCheckLetter) {
    struct Case {
        std::string code;
        bool valid;
    } cases[] = {
        {"RSSMRA80C05H501L", true},
        {"RSSMRA80C45H501P", true},    // a woman's day
        {"BNCGFR75T12F205P", true},
        {"RSSMRA80C05H50MD", true},    // last digit replaced by its letter
        {"RSSMRAULCLRHRLMX", true},    // every digit replaced
        {"RSSMRA80C05H501A", false},   // wrong check letter
        {"RSSMRA80C05H50ML", false},   // substitution without a new check letter
        {"RSSMRA80C05H5011", false},   // check character a digit
        {"rssmra80c05h501l", false},   // lower case
        {"RSSMRA80C05H501l", false},
        {"RSSMRA80C05H50", false},
        {"RSSMRA80C05H501", false},    // 15
        {"RSSMRA80C05H501LX", false},  // 17
        {"RSS MRA80C05H501L", false},
        {"RSS-RA80C05H501L", false},
        {" SSMRA80C05H501L", false},
        {"0000000000000000", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r53000(c.code, tables), c.valid ? check_passed : check_failed) << c.code;
}

TEST_F(TaxChecks, VatNumberCheckDigit) {
    struct Case {
        std::string number;
        bool valid;
    } cases[] = {
        {"01234567897", true},
        {"07732690941", true},
        {"19000000000", true},   // sum a multiple of 10: check digit 0
        {"19000000001", false},
        {"00000000000", true},   // the rule lets all zeros pass
        {"01234567890", false},  // wrong check digit
        {"12345678903", true},
        {"12345678904", false},
        {"0123456789", false},
        {"012345678977", false},
        {"0123456789A", false},
        {"01234 67897", false},
        {"IT012345678", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r54000(c.number), c.valid ? check_passed : check_failed) << c.number;
}

TEST_F(TaxChecks, AnyBytesFailWithoutHarm) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (size_t start = 0; start + 16 <= all.size(); ++start) {
        EXPECT_EQ(r53000(std::string_view(all).substr(start, 16), tables), check_failed);
        EXPECT_EQ(r54000(std::string_view(all).substr(start, 11)), check_failed);
    }
    for (size_t length = 0; length < 40; ++length) {
        const std::string junk(length, static_cast<char>(0xFF));
        EXPECT_EQ(r53000(junk, tables), check_failed);
        EXPECT_EQ(r54000(junk), check_failed);
    }
    EXPECT_EQ(r54000(std::string("0123456789\0", 11)), check_failed);
}

}  // namespace
}  // namespace qira::partydesk
