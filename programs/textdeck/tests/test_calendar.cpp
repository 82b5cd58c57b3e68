/*
 * Checks the calendar arithmetic, the month block drawn on a screen buffer, and two small
 * conversions of company codes and dates, all by direct calls with fixed dates.
 */
#include <gtest/gtest.h>

#include "programs/textdeck/calendar.h"
#include "programs/textdeck/textdeck.h"

namespace qira::textdeck {
namespace {

TEST(Calendar, DaysAndWeekdays) {
    EXPECT_EQ(MESEGG(2, 2024), 29);
    // A century year is a leap year only when 400 divides it, so 2100 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(MESEGG(2, 2100), 28);
    EXPECT_EQ(MESEGG(2, 2000), 29);
    EXPECT_EQ(MESEGG(13, 2025), 0);
    EXPECT_EQ(SETTGG(3, 1, 2025), 6);   // a Saturday
    EXPECT_EQ(SETTGG(6, 1, 2025), 0);   // a Sunday
    EXPECT_EQ(SETTGG(1, 1, 2000), 6);
    EXPECT_EQ(SETTGG(2, 29, 2024), 4);
    EXPECT_EQ(MESENOME(9), "Settembre");
    EXPECT_EQ(MESENOME(5), "Maggio");
}

TEST(Calendar, BlockOfAMonth) {
    console::ScreenBuffer screen(52, 130);
    // The "#" filling shows where the block ends: cells that CALEND leaves alone still hold it.
    screen.fill(1, 1, 52, 130, console::Cell{'#', 7});
    CALEND(screen, 37, 96, 3, 2025, true, true, 120, 126, Today{15, 3, 2025});
    EXPECT_EQ(screen.row_text(37).substr(95, 20), "     Marzo 2025     ");
    EXPECT_EQ(screen.row_text(38).substr(95, 20), "Do Lu Ma Me Gi Ve Sa");
    EXPECT_EQ(screen.row_text(39).substr(95, 21), std::string(18, ' ') + " 1#");
    EXPECT_EQ(screen.row_text(44).substr(95, 20), "30 31" + std::string(15, ' '));
    EXPECT_EQ(screen.row_text(45).substr(95, 21), std::string(20, ' ') + "#");
    EXPECT_EQ(screen.row_text(46).substr(95, 1), "#");
    const console::CellBlock cells = screen.save();
    // Indexes count from 0 here: this is screen row 41, column 115, the second digit of 15. The
    // next check falls on the 14th, which keeps the ordinary colour.
    EXPECT_EQ(cells.at(40, 114).attr, 126);  // the 15th, today
    EXPECT_EQ(cells.at(40, 111).attr, 120);

    CALEND(screen, 1, 1, 2, 2025, true, false, 120, 126, Today{15, 3, 2025});
    // Thirteen characters in twenty columns leave seven blanks, and the odd one goes to the left.
    EXPECT_EQ(screen.row_text(1).substr(0, 21), "    Febbraio 2025   #");
    CALEND(screen, 1, 1, 9, 2025, true, false, 120, 126, Today{});
    EXPECT_EQ(screen.row_text(1).substr(0, 20), "   Settembre 2025   ");
    EXPECT_EQ(screen.row_text(2).substr(0, 5), "    1");
}

TEST(TextDeckValues, HandedCompanyAndFourDigitYear) {
    EXPECT_EQ(handed_company("7  "), "007");
    EXPECT_EQ(handed_company(" 12"), "012");
    EXPECT_EQ(handed_company("DAT"), "DAT");
    // Digits are padded to three only when their value is above zero; "000" comes back as it is.
    EXPECT_EQ(handed_company("000"), "000");
    EXPECT_EQ(handed_company("   "), "");
    EXPECT_EQ(ANNO4("150325"), "2025");
    EXPECT_EQ(ANNO4("010195"), "1995");
}

}  // namespace
}  // namespace qira::textdeck
