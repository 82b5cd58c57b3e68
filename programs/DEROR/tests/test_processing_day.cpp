/*
 * Follows a day's processing from percentages to paper: worked-out texts are saved into the month
 * record, article and tank stocks are corrected, and a month of figures prints as one register
 * page. The save test runs three saves through two archives on the same files, so each step
 * depends on the records left by the one before. The expected stocks are running results, not
 * those of the last save alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "archives/numtext.h"
#include "deror_fixture.h"
#include "printed.h"
#include "programs/DEROR/processing_day.h"
#include "programs/DEROR/processing_register.h"

namespace qira::deror {
namespace {

using testing::DerorFolder;
using testing::Printed;

archives::Pars parameters(DerorFolder& f) {
    archives::Pars p;
    f.archive().O(archives::Pars_slot);
    f.archive().get(archives::Pars_slot, 1);
    archives::L_72(f.archive().buffer(archives::Pars_slot), p);
    return p;
}

// Reads record k from the slot again before taking the 10 characters at offset, so the answer is
// what the saves wrote and not an older buffer.
float stored(DerorFolder& f, int slot, long k, size_t offset) {
    f.archive().O(slot);
    f.archive().get(slot, k);
    return archives::read_single(f.archive().buffer(slot).text(offset, 10));
}

TEST(ProcessingDay, WorkedOutFromThePercentages) {
    // The 9,800 also gives 4,900 at 50 %, 1,470 at 15 % and 8,330 at 85 %; the tank is not worked
    // out and keeps the text passed in.
    DerorFolder f("deror-day-yields");
    // Scrap 2 % of 10,000 kg leaves 9,800: oil 3.8 % is 372.4, kept as 372.
    const DayTexts t = worked_out(10000, parameters(f), {"", "", "", "", "", "", "7"});
    EXPECT_EQ(t, (DayTexts{" 10000", " 372", " 4900", " 12.64", " 1470", " 8330", "7"}));
}

TEST(ProcessingDay, SaveChangesItsDayAndMovesTheStock) {
    DerorFolder f("deror-day-save");
    f.open_slots();
    for (int slot : {6, 73, 82}) f.archive().O(slot);
    DayTargets targets = day_targets(parameters(f), 3, 2);
    targets.articles[2] = 9;  // pits on an article beyond the count
    DayTexts day1 = worked_out(1000, parameters(f), {});
    day1[kDayTank] = "2";
    EXPECT_EQ(save_day(f.archive(), 10, 1, day1, targets),
              (std::vector<std::string>{"Articolo 9 non in archivio: giacenza non aggiornata"}));
    // Another terminal saves day 2 of the same month meanwhile.
    archives::Archive other(f.archive().codes());
    for (int slot : {6, 73, 82}) other.O(slot);
    // The 490 kg left after scrap give 18.62 of oil, kept as 19. No tank is set, so this oil
    // reaches the article's stock but neither tank.
    DayTexts day2 = worked_out(500, parameters(f), {});
    EXPECT_EQ(save_day(other, 10, 2, day2, targets).size(), 1u);
    other.close_all();
    // Day 1 again with less oil, now into tank 1.
    day1[kDayOil] = "30";
    day1[kDayTank] = "1";
    // This save must start from the month record on disk: writing back an older copy of month 10
    // would erase the other terminal's day 2.
    save_day(f.archive(), 10, 1, day1, targets);

    f.archive().get(archives::Lavs_slot, 10);
    archives::Lavs lavs;
    archives::L_73(f.archive().buffer(archives::Lavs_slot), lavs);
    EXPECT_EQ(day_texts(lavs, 1), (DayTexts{"1000", "30", "490", "1.26", "147", "833", "1"}));
    EXPECT_EQ(day_texts(lavs, 2)[kDayProcessed], "500");
    EXPECT_EQ(stored(f, 6, 2, 90), 30 + 19);        // oil: 37 taken back, 30 and 19 loaded
    EXPECT_EQ(stored(f, 6, 1, 90), 490 + 245);      // spent pomace
    EXPECT_FLOAT_EQ(stored(f, 6, 3, 100), 1.26f + 0.63f);  // hexane on the unloads
    EXPECT_EQ(stored(f, 82, 2, 50), 0);             // the 37 of day 1 moved off tank 2
    EXPECT_EQ(stored(f, 82, 1, 50), 30);
    EXPECT_EQ(f.file("ARTICO23.001").size(), 3 * archives::Artico_length);  // no phantom article 9
}

TEST(ProcessingRegister, OnePageOfTheMonth) {
    ProcessingMonth p;
    // Kilograms print divided by 100, so 20000 becomes 200.00, while hexane prints as it stands,
    // the 2 carried in as 2.00.
    p.entered[10][1] = 20000;
    p.processed[10][1] = 1000;
    p.pomace_stock[10][1] = 19000;
    p.pomace_stock[10][2] = -50;
    p.crude_oil[10][1] = 37;
    p.month = {20000, 1000, -50, 37, 0, 0, 0, 5, 1.26f, 3.74f};
    p.carried_in[kHexaneStock] = 2;
    Printed out;
    write_processing_register(p, 10, {"OLEIFICIO PROVA SRL    ", "2324", "Ottobre", 2023}, out.output());
    ASSERT_EQ(out.lines.size(), 91u);
    EXPECT_EQ(out.lines[3], "OLEIFICIO PROVA SRL - LAVORAZIONI DEROR");
    EXPECT_EQ(out.lines[5], "Campagna: 23/24 - Mese: Ottobre  2023");
    EXPECT_EQ(out.lines[12], "|       |"
                                 "      0.00|      0.00|      0.00|      0.00|      0.00|      0.00|      0.00|      0.00|"
                                 "      0.00|      2.00|");
    EXPECT_EQ(out.lines[19].substr(0, 53), "|   1   |    200.00|     10.00|    190.00|      0.37|");
    EXPECT_EQ(out.lines[21].substr(0, 42), "|   2   |          |          |          |");  // a negative stock is empty
    // Unlike a day's cell, the month row does print a negative stock, -50 as -0.50.
    EXPECT_EQ(out.lines[84].substr(0, 42), "|   Mese|    200.00|     10.00|     -0.50|");
    EXPECT_EQ(out.lines[89].substr(0, 20), "|  rtare|    200.00|");
    EXPECT_TRUE(out.bytes.ends_with("+\r\n\f"));
}

}  // namespace
}  // namespace qira::deror
