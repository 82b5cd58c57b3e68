/*
 * Runs CALCOLA on a small season of files and checks the month it returns: daily figures, stocks
 * running from day to day, totals carried in and movements skipped. The fixture writes movements,
 * processing days and documents, then each test asks for one or more months. Months run from
 * September to August, so January carries in the autumn although its number is lower. Hexane loads
 * come from the document files of two years, picked by the archive's year code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "deror_fixture.h"
#include "programs/DEROR/processing_month.h"

namespace qira::deror {
namespace {

namespace fs = std::filesystem;
using testing::DerorFolder;
using testing::num;

// Processing of one day written as the screen stores it.
void write_day(DerorFolder& f, int month, int day, float processed, float oil, float hexane) {
    archives::Lavs lavs;
    f.open_slots();
    f.archive().O(archives::Lavs_slot);
    // The month's record is read before one day is changed and the whole of it is put back, so
    // days written earlier stay.
    f.archive().get(archives::Lavs_slot, month);
    archives::L_73(f.archive().buffer(archives::Lavs_slot), lavs);
    lavs.day_column0[static_cast<size_t>(day - 1)] = archives::number_text_blank(processed);
    lavs.day_column1[static_cast<size_t>(day - 1)] = num(oil);
    lavs.day_column3[static_cast<size_t>(day - 1)] = num(hexane);
    f.put(archives::Lavs_slot, month, lavs, archives::W_73);
}

// Document n of the year in force: its type, date and one line.
void write_document(DerorFolder& f, long n, const std::string& type, const std::string& date, long article, float qty) {
    archives::Tipfat t;
    t.doc_type = type;
    f.put(archives::Tipfat_slot, n, t, archives::W_9);
    archives::Intfat h;
    h.doc_date = date;
    f.put(archives::Intfat_slot, n, h, archives::W_12);
    archives::Fattur line;
    line.line_article = std::to_string(article);
    line.line_qty = num(qty);
    f.put(archives::Fattur_slot, (n - 1) * 100 + 7, line, archives::W_18);
    // The count becomes n itself, so documents must be written in rising order or the higher ones
    // fall outside it.
    f.write_document_count(n);
}

ProcessingInputs inputs(long count) {
    ProcessingInputs in;
    in.season = season_of("151023");
    in.movement_count = count;
    in.hexane_article = 3;
    in.hexane_carried = 2;
    return in;
}

class ProcessingMonthTest : public ::testing::Test {
protected:
    ProcessingMonthTest() : f("deror-calcola") {
        // Gross less tare is 20000 net here and 1000 in the next movement, the only two that
        // count.
        f.write_movement(1, "011023", 1, "V", 1, 20500, 500, 101);
        f.write_movement(2, "021123", 2, "M", 0, 1000, 0, 102);
        f.write_movement(3, "", 0, "", 0, 0, 0, 103);           // cancelled
        f.write_movement(4, "451399", 1, "M", 0, 100, 0, 104);  // damaged
        f.write_movement(5, "011022", 1, "M", 0, 100, 0, 105);  // another season
        write_day(f, 10, 1, 10000, 372, 12.64f);
        write_day(f, 11, 30, 500, 0, 0);
        // First year: a goods-received document of hexane in October, one
        // in July (not this season's), a delivery note of hexane.
        write_document(f, 1, "CA", "051023", 3, 5);
        write_document(f, 2, "CA", "050723", 3, 7);
        write_document(f, 3, "DD", "061023", 3, 9);
        // After the writes everything is closed, and only the open_slots set and the processing
        // records are opened for CALCOLA.
        f.archive().close_all();
        f.open_slots();
        f.archive().O(archives::Lavs_slot);
    }
    DerorFolder f;
};

TEST_F(ProcessingMonthTest, OctoberDaysStocksAndTotals) {
    const ProcessingMonth p = CALCOLA(f.archive(), inputs(5), 10);
    EXPECT_EQ(p.entered[10][1], 20000);
    EXPECT_EQ(p.pomace_stock[10][1], 10000);
    EXPECT_EQ(p.pomace_stock[10][31], 10000);
    EXPECT_EQ(p.hexane_loaded[10][5], 5);
    // The stock may go below zero: 2 carried in, less 12.64 used on day 1, plus 5 loaded on day 5,
    // is -5.64.
    EXPECT_FLOAT_EQ(p.hexane_stock[10][31], 2 - 12.64f + 5);
    EXPECT_EQ(p.carried_in, (ProcessingFigures{0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(p.month[kEntered], 20000);
    EXPECT_EQ(p.month[kProcessed], 10000);
    EXPECT_EQ(p.month[kCrudeOil], 372);
    EXPECT_EQ(p.month[kHexaneLoaded], 5);
    // The cancelled movement 3 is passed over without being listed.
    EXPECT_EQ(p.skipped, (std::vector<long>{4, 5}));
    // The second year's documents do not exist yet and are not made.
    EXPECT_FALSE(fs::exists(f.work() / "TIPFAT24.001"));
    EXPECT_FALSE(fs::exists(f.work() / "INDFAT24.001"));
}

TEST_F(ProcessingMonthTest, CarriedInBySeasonMonth) {
    const ProcessingMonth september = CALCOLA(f.archive(), inputs(5), 9);
    EXPECT_EQ(september.carried_in, (ProcessingFigures{0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(september.month[kHexaneStock], 2);

    const ProcessingMonth november = CALCOLA(f.archive(), inputs(5), 11);
    EXPECT_EQ(november.carried_in[kEntered], 20000);
    EXPECT_EQ(november.carried_in[kPomaceStock], 10000);
    // A month's stock is the closing one, not the month's change: 10000 carried in, plus 1000
    // entered, less 500 processed.
    EXPECT_EQ(november.month[kPomaceStock], 10500);
    // Day 31 of November holds nothing: its stock is the 30th's.
    EXPECT_EQ(november.pomace_stock[11][31], november.pomace_stock[11][30]);

    const ProcessingMonth january = CALCOLA(f.archive(), inputs(5), 1);
    // October's 20000 and November's 1000.
    EXPECT_EQ(january.carried_in[kEntered], 21000);
    EXPECT_EQ(january.carried_in[kProcessed], 10500);
    EXPECT_EQ(january.carried_in[kPomaceStock], 10500);
    EXPECT_FLOAT_EQ(january.carried_forward()[kHexaneLoaded], 5);
    // Months after the one asked are not computed.
    EXPECT_EQ(november.pomace_stock[12][1], 0);
}

TEST_F(ProcessingMonthTest, SecondYearGoodsReceivedOnlyJanuaryToAugust) {
    // File names depend on the year code, so the slots are closed before the code changes and
    // again before it goes back to 23.
    f.archive().close_all();
    f.archive().codes().year = "24";
    write_document(f, 1, "CA", "100124", 3, 4);
    write_document(f, 2, "CA", "101024", 3, 8);  // next season's October
    f.archive().close_all();
    f.archive().codes().year = "23";
    f.open_slots();
    f.archive().O(archives::Lavs_slot);
    const ProcessingMonth p = CALCOLA(f.archive(), inputs(5), 2);
    EXPECT_EQ(p.hexane_loaded[1][10], 4);
    // Days are indexed by month without a year, so the load of October 2024 would land here if it
    // were counted.
    EXPECT_EQ(p.hexane_loaded[10][10], 0);
    EXPECT_EQ(p.carried_in[kHexaneLoaded], 9);  // 5 in October, 4 in January
    // No hexane article: nothing is loaded.
    ProcessingInputs none = inputs(5);
    none.hexane_article = 0;
    EXPECT_EQ(CALCOLA(f.archive(), none, 2).carried_in[kHexaneLoaded], 0);
}

}  // namespace
}  // namespace qira::deror
