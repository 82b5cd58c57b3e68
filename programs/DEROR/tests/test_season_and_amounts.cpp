/*
 * Pins down two sets of rules without any files: how a work date fixes the season starting on 1
 * September, and how price, net weight and 10 % VAT make a movement's amounts. The last test takes
 * a whole movement through price_movement, where a missing supplier overrides the price its
 * transport letter would give.
 */
#include <gtest/gtest.h>

#include "programs/DEROR/movement_loader.h"
#include "programs/DEROR/season.h"

namespace qira::deror {
namespace {

TEST(Season, CodeStartAndMonthFromTheWorkDate) {
    // Dates are ddmmyy. March 2024 comes before September, so its season began in 2023 and its
    // code is 2324.
    struct Case {
        const char* work_date;
        const char* code;
        const char* start;
    } cases[] = {
        {"151023", "2324", "010923"}, {"150324", "2324", "010923"}, {"310824", "2324", "010923"},
        {"010924", "2425", "010924"}, {"150101", "0001", "010900"},
        {"150100", "9900", "010999"},  // a first year before 00 wraps
    };
    for (const Case& c : cases) {
        const Season s = season_of(c.work_date);
        EXPECT_EQ(s.code, c.code) << c.work_date;
        EXPECT_EQ(s.start_date, c.start) << c.work_date;
    }
    EXPECT_EQ(season_of("150324").work_month, 3);
}

TEST(Season, ContainsOnlyItsOwnTwelveMonths) {
    const Season s = season_of("151023");
    for (const char* inside : {"010923", "311223", "010124", "310824"}) EXPECT_TRUE(s.contains(inside)) << inside;
    // The year counts as well as the month: January 2023 is out while January 2024 is in. Month 13
    // and an empty date are refused.
    for (const char* outside : {"310823", "010924", "151024", "150123", "011323", ""})
        EXPECT_FALSE(s.contains(outside)) << outside;
    EXPECT_TRUE(season_of("150100").contains("011299"));
}

TEST(Amounts, TaxableVatAndTotal) {
    const Amounts a = CALCM(0.5f, 1000);
    EXPECT_FLOAT_EQ(a.taxable, 500);
    EXPECT_FLOAT_EQ(a.vat, 50);
    EXPECT_FLOAT_EQ(a.total, 550);
    // VAT is rounded to cents; the total keeps the taxable's own digits.
    const Amounts b = CALCM(0.3333f, 100);
    // 10 % of 33.33 is 3.333, rounded to 3.33.
    EXPECT_FLOAT_EQ(b.vat, 3.33f);
    EXPECT_FLOAT_EQ(b.total, b.taxable + 3.33f);
}

TEST(Amounts, PriceByTransportAndNoneForOtherLetters) {
    archives::PartyAdditional extra;
    extra.transport_price_sender.value = 0.3f;
    extra.transport_price_consignee.value = 0.4f;
    extra.transport_price_carrier.value = 0.5f;
    EXPECT_FLOAT_EQ(transport_price(extra, "M"), 0.3f);
    EXPECT_FLOAT_EQ(transport_price(extra, "D"), 0.4f);
    EXPECT_FLOAT_EQ(transport_price(extra, "V"), 0.5f);
    EXPECT_FLOAT_EQ(transport_price(extra, "X"), 0);
    EXPECT_FLOAT_EQ(transport_price(extra, ""), 0);

    // A movement without supplier prices at 0 whatever it held before.
    LoadedMovement m;
    // Only the extra record is filled, not the supplier, so the 0.5 for V must be ignored while
    // the net is still worked out.
    m.supplier_extra = extra;
    m.fields.pom_transport_by = "V";
    m.fields.pom_gross_kg.value = 1500;
    m.fields.pom_tare_kg.value = 500;
    price_movement(m);
    EXPECT_FLOAT_EQ(m.price, 0);
    EXPECT_FLOAT_EQ(m.net, 1000);
    EXPECT_FLOAT_EQ(m.amounts.total, 0);
}

}  // namespace
}  // namespace qira::deror
