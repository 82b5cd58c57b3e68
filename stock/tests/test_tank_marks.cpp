/*
 * Tests the marks that say which oil a tank holds, and the pomace oil that reaches tanks through
 * the check. tank_accepts compares a tank's marks with an article's; CON_CIS gives that verdict
 * for a stored tank, and WRI_CIS stamps new marks on the tank a movement fills. The pomace test
 * goes through LCIST, so it sees the tank loads and the article totals of one run together.
 */
#include "stock/tank_marks.h"

#include "stock/pomace_stock.h"
#include "stock/tank_check.h"
#include "stock_fixture.h"

namespace qira::stock::testing {
namespace {

class TankMarksTest : public StockFixture {};

TEST_F(TankMarksTest, TankContentsAgainstTheArticle) {
    // Tank 2 holds category 2, organic.
    struct Case {
        const char *category, *organic, *cold;
        int mismatch;
    };
    for (const Case& c : {Case{"2", "X", "", 0}, Case{"2", "", "", 1}, Case{"1", "X", "", 1},
                          Case{"2", "X", "X", 1}}) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.organic + "/" + c.cold);
        // The result is a mismatch flag: 1 means the oil does not fit, the reverse of
        // tank_accepts. Category, organic and cold marks must all agree.
        EXPECT_EQ(CON_CIS(*context_, 2, c.category, c.organic, c.cold), c.mismatch);
    }
    // An unmarked tank takes any oil it receives, and gives none.
    tank(2, "CISTERNA DUE", 5000, 0, "", "");
    // Without a use given, the tank is taken as receiving.
    EXPECT_EQ(CON_CIS(*context_, 2, "2", "", ""), 0);
    EXPECT_EQ(CON_CIS(*context_, 2, "2", "", "", TankUse::draw), 1);
}

TEST(TankAccepts, OneRuleForDrawingAndReceiving) {
    struct Case {
        const char *tank_category, *tank_organic, *category, *organic;
        TankUse use;
        bool accepted;
    };
    for (const Case& c : {
             Case{"S", "", "1", "X", TankUse::draw, true},   // seed oil takes any article
             Case{"2", "", "2", "", TankUse::draw, true},
             Case{"2", "", "1", "", TankUse::draw, false},   // virgin from an extra-virgin tank
             Case{"2", "X", "2", "", TankUse::draw, false},  // organic tank, article not organic
             Case{"", "", "2", "", TankUse::draw, false},    // an empty tank gives no oil
             Case{"", "", "2", "", TankUse::receive, true},  // but takes the first it receives
             Case{"", "", "", "", TankUse::draw, true},      // nothing to compare for an article that is no oil
             Case{"2", "", "1", "", TankUse::receive, false},
         }) {
        Cister t;
        t.tank_category.text = c.tank_category;
        t.tank_organic = c.tank_organic;
        EXPECT_EQ(tank_accepts(t, c.category, c.organic, "", c.use), c.accepted)
            << c.tank_category << "/" << c.tank_organic << " " << c.category << "/" << c.organic;
    }
}

// A movement of kind X goes from tank 1 to tank 2, so tank 2 gets the end category 1 and not the
// starting category 2. The empty organic mark is stored as a blank, which clears the X the tank
// had.
TEST_F(TankMarksTest, StampsTheTankAMovementFills) {
    Morego m;
    m.reg_movement_kind = "X";
    m.reg_tank = "1";
    m.reg_end_tank = "2";
    m.reg_category = "2";
    m.reg_end_category = "1";
    m.reg_organic = "";
    m.reg_cold_extracted = "X";
    EXPECT_TRUE(WRI_CIS(*context_, m));
    const Cister t2 = read_tank(2);
    EXPECT_EQ(t2.tank_category.text, "1 ");
    EXPECT_EQ(t2.tank_organic, " ");
    EXPECT_EQ(t2.tank_cold_extracted, "X");
    EXPECT_EQ(read_tank(1).tank_category.text, "2 ");  // the source tank is left alone

    const std::string tanks = read_file(file_of(82));
    // Kind S fills no tank, and the two C movements name no tank or the missing tank 9. Each
    // returns false and leaves the tank file untouched.
    for (auto [kind, first, second] : {std::tuple{"S", "1", "2"}, std::tuple{"C", "", ""}, std::tuple{"C", "9", ""}}) {
        SCOPED_TRACE(std::string(kind) + first + "/" + second);
        m.reg_movement_kind = kind;
        m.reg_tank = first;
        m.reg_end_tank = second;
        EXPECT_FALSE(WRI_CIS(*context_, m));
    }
    EXPECT_EQ(read_file(file_of(82)), tanks);
}

TEST_F(TankMarksTest, SeasonCodes) {
    // Dates are day, month, year. March 2025 still belongs to the season begun in 2024, while
    // September 2009 opens 0910; January 2000 gives 9900, so the two-digit year has to wrap.
    for (auto [date, season] : {std::pair{"151024", "2425"}, std::pair{"150325", "2425"},
                                std::pair{"150909", "0910"}, std::pair{"010100", "9900"}}) {
        EXPECT_EQ(season_code(date), season) << date;
    }
}

TEST_F(TankMarksTest, PomaceOilLoadsItsTankAndTheArticleTotals) {
    context_->work_date = "151024";
    context_->settings.pomace_processing = true;
    // The season agrees with the work date: October 2024 gives 2425.
    archive_->codes().season = "2425";
    Pars p;
    p.article_pomace_oil = num(4);
    p.article_hexane = num(5);
    put(72, 1, p, W_72);
    Lavs month;
    for (size_t d = 0; d < 31; ++d) {
        // Index 2 is day 3. Column 1 holds the oil, column 3 the hexane and column 6 the tank.
        month.day_column1[d] = num(d == 2 ? 500 : 0);
        month.day_column3[d] = num(d == 2 ? 12 : 0);
        month.day_column6[d] = num(d == 2 ? 2 : 0);
    }
    put(73, 2, month, W_73);
    month.day_column6[2] = num(0);  // a day of no tank loads no tank
    put(73, 3, month, W_73);

    const TankCheckResult r = LCIST(*context_, 1, 0);
    EXPECT_EQ(read_tank(2).tank_load_kg.text, " 840      ");  // 300 + 40 + 500
    // The first note is the fixture's document line for tank 9.
    ASSERT_EQ(r.check.notes.size(), 2u);
    EXPECT_EQ(r.check.notes[1], "Sansa: registro 3 giorno 3: cisterna 0 inesistente, olio non caricato");
    // The articles count both registers, even the day whose oil reached no tank: 500 + 500 = 1000
    // loaded and 12 + 12 = 24 unloaded.
    EXPECT_EQ(trim(read_article(4).art_stock_loaded.text), "1000");
    EXPECT_EQ(trim(read_article(5).art_stock_unloaded.text), "24");
}

}  // namespace
}  // namespace qira::stock::testing
