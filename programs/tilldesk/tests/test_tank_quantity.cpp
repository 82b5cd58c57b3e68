// The tanks an oil article counts: its category, its marks, "OLIO" articles only.
#include <gtest/gtest.h>

#include "programs/tilldesk/tank_quantity.h"

namespace qira::tilldesk {
namespace {

TEST(TankQuantity, CategoryAndEveryMarkOfTheTankMustMatch) {
    const std::vector<std::string> tanks = {
        "100,1,X, , , ,a,b,c",   // organic, category 1
        "50,1, , , , ,a,b,c",    // no marks, category 1
        "30,2, , , , ,a,b,c",    // another category
        "20,1, ,X, , ,a,b,c",    // cold-extracted
        "7,1, , , , ,a,b,c",     // beyond the tank count
    };
    archives::Artico plain;
    plain.art_alt_code = "OLIO EVO";
    plain.art_oil_category = "1";
    EXPECT_EQ(tank_quantity(tanks, 4, plain), 50);
    archives::Artico organic = plain;
    organic.art_organic = "X";
    EXPECT_EQ(tank_quantity(tanks, 4, organic), 150);
    EXPECT_EQ(tank_quantity(tanks, 5, organic), 157);
    // Fewer lines than tanks: the missing tanks are skipped.
    EXPECT_EQ(tank_quantity({"10,1"}, 4, plain), 10);
    archives::Artico bread = plain;
    bread.art_alt_code = "PANE";
    EXPECT_EQ(tank_quantity(tanks, 4, bread), 0);
}

}  // namespace
}  // namespace qira::tilldesk
