// The tank program's movements in the tank check, and the numbering of new
// ones when INCIST started the year again at 0.
#include "stock/tank_moves.h"

#include "stock/tank_check.h"
#include "stock_fixture.h"

namespace qira::stock::testing {
namespace {

class TankMovesTest : public StockFixture {
protected:
    void move(long k, std::string kind, long tank, std::string kg) {
        Movcist m;
        m.tank_move_kind = std::move(kind);
        m.tank_move_date = "100324";
        m.tank_move_tank = std::to_string(tank);
        m.tank_move_kg = std::move(kg);
        put(Movcist_slot, k, m, W_85);
    }
};

TEST_F(TankMovesTest, CheckKeepsLoadsAndUnloadsOfTankMovementsBeyondTheYearCount) {
    const TankCheck before = compute_tank_check(*context_, 0);
    // INCIST's movement count is blank (a new year), the file holds three.
    move(1, "CA", 1, "1000");
    move(2, "SC", 1, "250.5");
    move(3, "CA", 9, "70");  // a tank that does not exist
    const TankCheck after = compute_tank_check(*context_, 0);
    EXPECT_FLOAT_EQ(after.tanks[0].loads - before.tanks[0].loads, 1000);
    EXPECT_FLOAT_EQ(after.tanks[0].unloads - before.tanks[0].unloads, 250.5f);
    EXPECT_FLOAT_EQ(after.tanks[1].loads, before.tanks[1].loads);
    ASSERT_FALSE(after.notes.empty());
    EXPECT_NE(after.notes.back().find("cisterna 9"), std::string::npos);
}

TEST_F(TankMovesTest, NewNumberIsAboveBothTheCountAndTheFile) {
    EXPECT_EQ(take_tank_movement_number(*archive_), 1);
    move(1, "CA", 1, "5");
    move(2, "CA", 1, "5");
    EXPECT_EQ(tank_movement_count(*archive_), 2);
    EXPECT_EQ(take_tank_movement_number(*archive_), 3);
    EXPECT_EQ(take_tank_movement_number(*archive_), 4);
    EXPECT_EQ(tank_movement_count(*archive_), 4);
}

TEST(TankMoveEffect, OnlyLoadsAndUnloadsMoveATank) {
    archives::Movcist m;
    m.tank_move_tank = "  3 ";
    m.tank_move_kg = "12.5";
    for (auto [kind, expected] : {std::pair{"CA", 'C'}, {"SC", 'S'}, {"  ", ' '}, {"XX", ' '}}) {
        m.tank_move_kind = kind;
        const TankMoveEffect e = tank_move_effect(m);
        EXPECT_EQ(e.kind, expected) << kind;
        EXPECT_EQ(e.tank, expected == ' ' ? 0 : 3) << kind;
    }
}

}  // namespace
}  // namespace qira::stock::testing
