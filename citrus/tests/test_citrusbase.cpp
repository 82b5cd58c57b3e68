// The start words, the season rule and the delivery valuation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "citrus/citrus_program.h"
#include "citrus/valuation.h"

namespace qira::citrus {
namespace {

// A word of the wrong length, blank, or with characters such as "/" and "." gives way to the
// default passed in, and so does the year "00". Too long a word is refused and not cut: "123"
// becomes 24, not 12. Blanks around a fitting word are dropped, so " A9Z " gives A9Z. A function
// that is no number becomes 0.
TEST(CitrusWords, OnlyFitWordsReachTheFileNames) {
    struct Case {
        std::vector<std::string> args;
        const char* year;
        const char* company;
        long function;
    } cases[] = {
        {{}, "24", "001", 0},
        {{"23", "002", "7", "3"}, "23", "002", 7},
        {{"00", "   ", "0"}, "24", "001", 0},
        {{"../x", "a/b", "0", "0"}, "24", "001", 0},
        {{"2", "01", "x"}, "24", "001", 0},
        {{"123", "0001"}, "24", "001", 0},
        {{" 25 ", " A9Z ", "  5"}, "25", "A9Z", 5},
        {{"/", "..."}, "24", "001", 0},
    };
    for (const Case& c : cases) {
        const CitrusWords w = read_citrus_words(c.args, "24", "001");
        EXPECT_EQ(w.year_code, c.year) << testing::PrintToString(c.args);
        EXPECT_EQ(w.company_code, c.company) << testing::PrintToString(c.args);
        EXPECT_EQ(w.function, c.function) << testing::PrintToString(c.args);
    }
    // The sub-mode is the fourth word, after year, company and function.
    EXPECT_EQ(read_citrus_words({"24", "001", "1", "12"}, "24", "001").sub_mode, 12);
    // The words for a called program come out in the order in which read_citrus_words takes them,
    // so the two must change together.
    EXPECT_EQ(citrus_arguments(read_citrus_words({"23", "002"}, "24", "001"), 1, 7),
              (std::vector<std::string>{"23", "002", "1", "7"}));
}

// August 2025 still belongs to 2425 and September opens 2526. The two year digits wrap at the
// century: January 2000 gives 9900, begun on 010999. A month that is unreadable or 00 counts as
// one before September, so "15XX24" falls in 2324.
TEST(CitrusSeason, StartsInSeptemberAndWraps) {
    struct Case {
        const char* date;
        const char* code;
        const char* start;
    } cases[] = {
        {"151024", "2425", "010924"}, {"310825", "2425", "010924"}, {"010925", "2526", "010925"},
        {"150110", "0910", "010909"}, {"150100", "9900", "010999"}, {"151299", "9900", "010999"},
        {"15XX24", "2324", "010923"}, {"150024", "2324", "010923"},
    };
    for (const Case& c : cases) {
        const Season s = season_of(c.date);
        EXPECT_EQ(s.code, c.code) << c.date;
        EXPECT_EQ(s.start_date, c.start) << c.date;
    }
}

// The same figures as the stored worked example, given straight to CALCOLO without a record; 20
// crates of 1.5 kg make 30 kg.
DeliveryInputs worked_example() {
    DeliveryInputs in;
    in.type = 1;
    in.gross = 1000;
    in.tare = 50;
    in.crates = 20;
    in.crate_unit_kg = 1.5f;
    in.waste_percent = 3;
    in.allowance_percent = 2;
    in.price = 0.35f;
    in.vat_rate = 4;
    return in;
}

// The steps are 1000 - 50 - 30 = 920; 3 % is 27.6, rounded to 28, leaving 892; 2 % of that is
// 17.84, rounded to 18, leaving 874. At 0.35 this is 305.90, the VAT 12.236 becomes 12.24, and the
// total is 318.14.
TEST(Calcolo, TheWorkedExample) {
    const DeliveryInputs in = worked_example();
    const Valuation v = CALCOLO(in);
    EXPECT_EQ(v.crate_kg, 30);
    EXPECT_EQ(v.waste_kg, 28);
    EXPECT_EQ(v.allowance_kg, 18);
    EXPECT_FLOAT_EQ(v.net, 874);
    const ValuationTexts t = valuation_texts(in, v);
    EXPECT_EQ(t.gross, "   1000");
    EXPECT_EQ(t.crate_kg, "     30");
    EXPECT_EQ(t.waste_percent + " " + t.waste_kg, " 3.00000      28");
    EXPECT_EQ(t.allowance_percent + " " + t.allowance_kg, " 2.00000      18");
    EXPECT_EQ(t.net, "    874");
    EXPECT_EQ(t.taxable, "  305.90");
    EXPECT_EQ(t.vat, "   12.24");
    EXPECT_EQ(t.total, "  318.14");
}

// The crates weigh 4.5 and 7.5 kg, which go to 4 and 8; the prices 0.125 and 0.375 go to 0.12 and
// 0.38. These four values are exact in binary, so they are true halves and the outcome depends on
// the rounding rule alone.
TEST(Calcolo, HalvesGoToTheEvenNumber) {
    struct Case {
        float crates, price;
        std::int32_t crate_kg;
        float taxable;
    } cases[] = {{3, 0.125f, 4, 0.12f}, {5, 0.375f, 8, 0.38f}};
    for (const Case& c : cases) {
        DeliveryInputs in;
        in.type = 1;
        in.crates = c.crates;
        in.crate_unit_kg = 1.5f;
        // With a net of 1 kg the taxable amount is the price itself, rounded to cents.
        in.gross = static_cast<float>(c.crate_kg) + 1;  // one kilogram left to value
        in.price = c.price;
        const Valuation v = CALCOLO(in);
        EXPECT_EQ(v.crate_kg, c.crate_kg);
        EXPECT_FLOAT_EQ(v.net, 1);
        EXPECT_FLOAT_EQ(v.taxable, c.taxable);
    }
}

// The allowance is taken from what the waste leaves: 10 % of 1000 is 100, then 10 % of 900 is 90,
// not 100 again. VAT is charged for a rate above 0 and below 100; at the four rates tried here the
// total equals the taxable amount.
TEST(Calcolo, DeductionsOneAfterTheOtherAndTheVatRule) {
    DeliveryInputs in;
    in.type = 1;
    in.gross = 1000;
    in.waste_percent = 10;
    in.allowance_percent = 10;
    in.price = 1;
    for (float rate : {0.0f, -4.0f, 100.0f, 150.0f}) {
        in.vat_rate = rate;
        const Valuation v = CALCOLO(in);
        EXPECT_EQ(v.waste_kg, 100);
        EXPECT_EQ(v.allowance_kg, 90);
        EXPECT_FLOAT_EQ(v.net, 810);
        EXPECT_FLOAT_EQ(v.vat, 0) << rate;
        EXPECT_FLOAT_EQ(v.total, v.taxable) << rate;
    }
    // The highest whole rate that still bears VAT.
    in.vat_rate = 99;
    EXPECT_GT(CALCOLO(in).vat, 0);
}

TEST(Calcolo, LargeLoadsTareAboveGrossAndAbsurdValues) {
    DeliveryInputs in;
    in.type = 1;
    in.gross = 40000;
    in.waste_percent = 99;
    EXPECT_EQ(CALCOLO(in).waste_kg, 39600);  // beyond 16 bits, still exact
    in = {};
    in.gross = 50;
    in.tare = 100;
    in.price = 1;
    // A net below zero is carried on into the amount, not raised to 0.
    EXPECT_FLOAT_EQ(CALCOLO(in).taxable, -50);
    // NaN has no whole number of kilograms to round to, so the valuation throws instead of giving
    // a figure.
    in.waste_percent = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(CALCOLO(in), std::range_error);
    // The waste is put back first, so that the next throw can come from the crates alone: 1e30
    // times 1e9 is beyond what a float holds, let alone a 32-bit weight.
    in.waste_percent = 0;
    in.crates = 1e30f;
    in.crate_unit_kg = 1e9f;
    EXPECT_THROW(CALCOLO(in), std::range_error);
}

// The unit weight passed in counts for nothing while the delivery names no crate type; otherwise
// these 20 crates would take 30 kg off the gross.
TEST(Calcolo, NoCrateTypeWeighsNoCrates) {
    archives::Movagr d;
    d.crates_delivered = archives::Num{"20", 20};
    d.delivery_type = archives::Num{"1", 1};
    EXPECT_FLOAT_EQ(delivery_inputs(d, 1.5f).crate_unit_kg, 0);
    d.crate_type = archives::Num{"1", 1};
    EXPECT_FLOAT_EQ(delivery_inputs(d, 1.5f).crate_unit_kg, 1.5f);
}

}  // namespace
}  // namespace qira::citrus
