/*
 * Checks the lot texts built from a production date or from a tank's year, code and number, and
 * which lots advance the tank's progressive.
 */
#include <gtest/gtest.h>

#include "programs/makedesk/lots.h"

namespace qira::makedesk::testing {
namespace {

TEST(Lots, EachTypeFromTheProductionDate) {
    struct Case {
        std::string lot, expected;
    };
    for (const Case& c : {
             // 14 February is day 45 of the year; counted from 0 it gives 44. In a leap year 31
             // December gives 365.
             Case{lot_of_type1(1, "140225"), "1.44.25"},
             Case{lot_of_type1(3, "010125"), "3.0.25"},   // 1 January counts 0
             Case{lot_of_type1(3, "010225"), "3.31.25"},
             // The production date's own year, whatever the work date.
             Case{lot_of_type1(12, "311224"), "12.365.24"},
             Case{lot_of_type2("140225"), "14025"},
             // Eighteen months on: the expiry date itself.
             Case{lot_of_type3("150124"), "16072025"},
             Case{lot_of_type4("24", "OE", 7), "24OE07"},
             Case{lot_of_type4("  ", "OV", 12), "OV12"},
             Case{lot_of_type4("", "", 1), "01"},
         }) {
        EXPECT_EQ(c.lot, c.expected);
    }
}

TEST(Lots, OnlyALotWithoutTheTanksYearAdvancesTheTank) {
    EXPECT_FALSE(advances_tank_progressive("24OE07"));
    EXPECT_TRUE(advances_tank_progressive("OE07"));
    // A year of 00 counts as no year, like a lot that starts with the letters.
    EXPECT_TRUE(advances_tank_progressive("00OE07"));
    EXPECT_TRUE(advances_tank_progressive(""));
}

}  // namespace
}  // namespace qira::makedesk::testing
