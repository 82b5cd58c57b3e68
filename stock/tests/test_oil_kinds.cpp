/*
 * Exercises LEGFRA, which adds this system's tank quantities to the oil mill's, sorts them by oil
 * kind and books them into the article of each kind. SetUp lays down the oil mill's CISTQ; this
 * system's own CISTQ comes from an LCIST run or is written by the test, and must exist before
 * LEGFRA reads it. Results are then compared in the returned totals, the QTART file and the
 * article records.
 */
#include "stock/oil_kinds.h"

#include "stock/tank_check.h"
#include "stock_fixture.h"

namespace qira::stock::testing {
namespace {

class OilKindTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        context_->settings.oil_mill_link = true;
        context_->settings.oil_mill_folder = "C:\\KOVORA\\";
        // Line n belongs to tank n: quantity, category, organic mark, three more marks, then the
        // capacity.
        mill_cistq("1000.00,2 , , , , ,10000.00,,\r\n250.00,2 ,X, , , ,5000.00,,\r\n");
    }
    void mill_cistq(std::string_view text) { write_file(dir_ / "root" / "C" / "KOVORA" / "CISTQ", text); }

    static std::string qtart(float kind1, float kind5) {
        std::string out;
        for (int k = 1; k <= 30; ++k) {
            const float v = k == 1 ? kind1 : k == 5 ? kind5 : 0;
            char buf[40];
            // Only 3150, 490 and 950 have a printed form here; another expected value would come
            // out as 0.00 until it gets its own branch.
            snprintf(buf, sizeof buf, "%4d   %10s\r\n", k,
                     v == 3150 ? "3,150.00" : v == 490 ? "490.00" : v == 950 ? "950.00" : "0.00");
            out += buf;
        }
        return out;
    }
};

TEST_F(OilKindTest, KindTable) {
    struct Case {
        const char *category, *organic, *cold;
        int kind;
    };
    // Blanks around the category do not count, and a mark counts only as X: organic "S" finds no
    // kind. 0 stands for no kind.
    for (const Case& c : {Case{"2 ", " ", " ", 1}, Case{"1", "", "", 2}, Case{"4", "", "", 4}, Case{"2", "X", "", 5},
                          Case{" 2", "X", "X", 6}, Case{"3", "", "X", 10}, Case{"1", "", "X", 13},
                          Case{"4", "X", "", 0}, Case{"", "", "", 0}, Case{"2", "S", "", 0}}) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.organic + "/" + c.cold);
        EXPECT_EQ(oil_kind(c.category, c.organic, c.cold), c.kind);
    }
}

// After the tank check this system's CISTQ holds 2150 (tank 1, kind 1) and
// 240 (tank 2, organic: kind 5); the oil mill holds 1000 and 250.
TEST_F(OilKindTest, BooksEachTankIntoItsKindArticle) {
    LCIST(*context_, 1, 0);
    const OilKindTotals r = LEGFRA(*context_);
    EXPECT_EQ(r.error, "");
    // 2150 + 1000 = 3150 and 240 + 250 = 490: the totals include the oil mill, while the unloads
    // booked below hold this system's share alone.
    EXPECT_FLOAT_EQ(r.total(6), 3150);
    EXPECT_FLOAT_EQ(r.total(7), 490);
    EXPECT_EQ(read_file("QTART"), qtart(3150, 490));
    EXPECT_EQ(read_article(6).art_stock_unloaded.text, " 2150     ");
    EXPECT_EQ(read_article(7).art_stock_unloaded.text, " 240      ");
    // A second run starts the kind articles' unloads from nothing again.
    LEGFRA(*context_);
    EXPECT_EQ(read_article(6).art_stock_unloaded.text, " 2150     ");
}

TEST_F(OilKindTest, AStockPanelOnlyReadsTheTotals) {
    LCIST(*context_, 1, 0);
    const std::string articles = read_file(file_of(6));
    // The same sums as a full run, but without QTART and with the article file unchanged byte for
    // byte.
    const OilKindTotals r = LEGFRA(*context_, OilKindRun::totals_only);
    EXPECT_FLOAT_EQ(r.total(6), 3150);
    EXPECT_FALSE(fs::exists("QTART"));
    EXPECT_EQ(read_file(file_of(6)), articles);
}

TEST_F(OilKindTest, NegativeOwnQuantityAndAShortOwnFile) {
    // Tank 2 has no line of its own: its empty values match no kind.
    write_file("CISTQ", "    -50.00,2 , , , , ,  10000.00,,\r\n");
    const OilKindTotals r = LEGFRA(*context_);
    // -50 + 1000 = 950; the article's unload takes the 50 without its sign.
    EXPECT_FLOAT_EQ(r.total(6), 950);
    EXPECT_FLOAT_EQ(r.total(7), 0);
    EXPECT_EQ(read_article(6).art_stock_unloaded.text, " 50       ");
    EXPECT_EQ(trim(read_article(7).art_stock_unloaded.text), "");
    EXPECT_EQ(read_file("QTART"), qtart(950, 0));
}

TEST_F(OilKindTest, WithoutTheOilMillFileNothingIsBooked) {
    fs::remove(dir_ / "root" / "C" / "KOVORA" / "CISTQ");
    LCIST(*context_, 1, 0);
    const OilKindTotals r = LEGFRA(*context_);
    EXPECT_FLOAT_EQ(r.total(6), 0);
    EXPECT_EQ(trim(read_article(6).art_stock_unloaded.text), "");
    EXPECT_EQ(read_file("QTART"), qtart(0, 0));
    EXPECT_EQ(r.notes.size(), 1u);
}

TEST_F(OilKindTest, AKindNamingAMissingArticleBooksNothingAndWritesNoRecord) {
    Artcis kind;
    kind.oil_kind_article = num(40);
    put(83, 1, kind, W_83);
    LCIST(*context_, 1, 0);
    const OilKindTotals r = LEGFRA(*context_);
    EXPECT_EQ(r.kind_articles[1], 0);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0], "Tipo olio 1: l'articolo 40 non esiste, tipo non conteggiato");
    // Booking into article 40 would have added a record to the file.
    EXPECT_EQ(archive_->file(6).count(), 7);
}

}  // namespace
}  // namespace qira::stock::testing
