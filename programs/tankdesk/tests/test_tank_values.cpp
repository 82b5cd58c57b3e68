// The rules of the card and the movements: categories, day numbers and
// generated lots, and the blend of a load into its tank.
#include "programs/tankdesk/tank_values.h"

#include <gtest/gtest.h>

namespace qira::tankdesk {
namespace {

TEST(TankValues, CategoryIsBlankSeedOrOneToEleven) {
    for (const char* ok : {"", "  ", "S", " S", "1", "2 ", "11"}) EXPECT_TRUE(valid_category(ok)) << ok;
    for (const char* bad : {"0", "12", "X", "AB", "-1", "1A", "S1"}) EXPECT_FALSE(valid_category(bad)) << bad;
}

TEST(TankValues, DayNumberAndGeneratedLot) {
    EXPECT_EQ(day_number("311224"), 366);
    EXPECT_EQ(day_number("010125"), 1);
    EXPECT_EQ(day_number(""), 0);
    EXPECT_EQ(generated_lot(12, "140225", false), "0012 045 25");
    EXPECT_EQ(generated_lot(12, "140225", true), "0012 045 25S");
    EXPECT_TRUE(lot_to_generate(""));
    EXPECT_TRUE(lot_to_generate(" 12"));
    EXPECT_FALSE(lot_to_generate("0002 010 25"));
}

TEST(TankValues, BlendNeverDividesByAnEmptyOrNegativeTank) {
    EXPECT_FLOAT_EQ(*blended_acidity(1000, 0.3f, 3000, 0.5f), 0.45f);
    EXPECT_FLOAT_EQ(*blended_acidity(1000, 0.3f, 0, 0.5f), 0.3f);     // empty tank: the load's own
    EXPECT_FLOAT_EQ(*blended_acidity(1000, 0.3f, -500, 0.5f), 0.3f);  // stock below 0 likewise
    EXPECT_FALSE(blended_acidity(0, 0.3f, 3000, 0.5f).has_value());   // no kilograms, no blend
}

}  // namespace
}  // namespace qira::tankdesk
