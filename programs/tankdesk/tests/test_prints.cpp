// The stock situation and the movement card as their lines.
#include "programs/tankdesk/prints.h"

#include <gtest/gtest.h>

#include "archives/numtext.h"

namespace qira::tankdesk {
namespace {

using archives::Cister;
using archives::Movcist;

// Each tank gets the same acidity, so an average over the stock must come out at 0.4 too. The 5000
// mill kilograms would show up in the expected stock figures if a print added them.
Cister tank(const std::string& name, float loads, float unloads = 0) {
    Cister t;
    t.tank_description = name;
    t.tank_load_kg = archives::number_field(loads);
    t.tank_unload_kg = archives::number_field(unloads);
    t.tank_mill_kg = archives::number_field(5000);  // not counted in the prints
    t.tank_acidity = "0.4";
    return t;
}

// The kind decides how the kilograms count: CA is a load, SC an unload. Date, oil type and
// customer are fixed, so rows differ only in what a test passes.
Movcist move(const std::string& kind, long t, const std::string& kg, const std::string& price) {
    Movcist m;
    m.tank_move_kind = kind;
    m.tank_move_date = "140225";
    m.tank_move_tank = std::to_string(t);
    m.tank_move_kg = kg;
    m.tank_move_price_per_kg = price;
    m.tank_move_oil_type = "2";
    m.tank_move_party = "1";
    return m;
}

// The unload of 100 kg at 9 must not touch the price: tank 1 stays at 1000 x 2 = 2,000, where
// averaging it in would give 2,900 / 1,100, about 2.64. Its stock also stays 1,000, because
// kilograms come from the tank record and not from the movements.
TEST(TankPrints, EachTankIsValuedAtTheAveragePriceOfItsOwnLoads) {
    const std::vector<std::string> lines =
        stock_situation({tank("PRIMA", 1000), tank("SECONDA", 500), tank("TERZA", 0)},
                        {move("CA", 1, "1000", "2"), move("CA", 2, "500", "3"), move("SC", 1, "100", "9")}, "140225");
    // Four heading lines, two lines a tank, then totals and form feed; tank rows therefore sit at
    // 4, 6 and 8.
    ASSERT_EQ(lines.size(), 4u + 6u + 2u);
    EXPECT_EQ(lines[0], " SITUAZIONE MAGAZZINO alla data 14/02/25");
    EXPECT_EQ(lines[4], "|   1 PRIMA           |      1,000 |   0.4000 |   2,000.00 |                 |");
    EXPECT_EQ(lines[6], "|   2 SECONDA         |        500 |   0.4000 |   1,500.00 |                 |");
    EXPECT_NE(lines[8].find("|       0.00 |"), std::string::npos);  // no loads: valued at 0
    EXPECT_EQ(lines[10], " TOTALI...............       1,500     0.4000     3,500.00");
    EXPECT_EQ(lines[11], "\f");
}

TEST(TankPrints, NoStockAtAllPrintsNoAverageAcidity) {
    const std::vector<std::string> lines = stock_situation({tank("VUOTA", 0)}, {}, "140225");
    // The acidity column stays blank, since an average weighted by 0 kg has no value.
    EXPECT_EQ(lines[lines.size() - 2], " TOTALI...............           0                    0.00");
}

TEST(TankPrints, CardPutsUnloadsUnderScaricoAndEndsWithTheAveragePrice) {
    const std::vector<std::string> lines =
        movement_card(1, tank("PRIMA", 1000, 100), {move("CA", 1, "1000", "2.5"), move("SC", 1, "100", "3"),
                                                    move("CA", 2, "70", "1")},
                      [](long) { return std::string("ROSSI MARIO"); }, "140225");
    // Only two movement rows: the 70 kg load belongs to tank 2 and is left out of this card.
    ASSERT_EQ(lines.size(), 11u + 2u + 4u);  // the heading is 11 lines
    EXPECT_EQ(lines[11], "|14/02/25|   1 ROSSI MARIO            |  1000 |       |2|   0.00 |     2.50|   2,500.00|");
    EXPECT_EQ(lines[12], "|14/02/25|   1 ROSSI MARIO            |       |   100 |2|   0.00 |     3.00|     300.00|");
    EXPECT_EQ(lines[14], " TOTALI...............................   1000     100");
    // The price comes from the load alone, the stock from the tank: (1000 - 100) x 2.50 = 2,250.
    EXPECT_EQ(lines[15], " Prezzo medio acquisto:       2.50 x Esistenza Kg:     900 = Euro   2,250.00");
}

TEST(TankPrints, ACardOfSixtyOneMovementsBreaksThePageAfterTheFiftyFirst) {
    // One more than a page holds by ten, at 10 kg each, so the totals at the break read 51 x 10 =
    // 510 and not the tank's 610.
    std::vector<Movcist> moves(61, move("CA", 1, "10", "1"));
    const std::vector<std::string> lines =
        movement_card(1, tank("PRIMA", 610), moves, [](long) { return std::string(); }, "140225");
    // 11 heading lines (counted as 10), 51 movements, border, totals, form
    // feed; then the heading again.
    EXPECT_EQ(lines[63], " TOTALI.....................    510       0");
    EXPECT_EQ(lines[64], "\f");
    EXPECT_EQ(lines[65].substr(0, 2), "+-");
    EXPECT_EQ(lines[66].substr(0, 22), "|SITUAZIONE MAGAZZINO:");
}

}  // namespace
}  // namespace qira::tankdesk
