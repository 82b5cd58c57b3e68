/*
 * Pins down how numbers become text through '#' masks and how amounts are rounded. The appending
 * forms are held to the same output as format_mask, so the two cannot drift apart. Single and
 * double precision values are tested separately, since a float is shown by its 7 significant
 * digits. ROUND and ARRCEN are kept apart as well, because they treat a half differently: 1.005f
 * becomes 1.0 with one and 1.01 with the other.
 */
#include "framework/numbers.h"

#include <gtest/gtest.h>

#include <utility>

#include "archives/numtext.h"

using namespace qira::framework;

TEST(NumberMask, DoubleValues) {
    struct Case {
        const char* mask;
        double value;
        const char* out;
    };
    // The width is checked after rounding: 99.995 becomes 100.00, six characters in a field of
    // five, and gets a leading '%' with the digits kept whole. A minus sign also takes a place, so
    // -123 does not fit "###". Text around the field is copied as it is.
    const Case cases[] = {
        {"##,###,###.##", 1234567.891, " 1,234,567.89"},
        {"###,###.##", 1234.5, "  1,234.50"},
        {"###,###.##", 0, "      0.00"},
        {"###,###.##", -1234.5, " -1,234.50"},
        {"##,###.##", -1234.5, "-1,234.50"},
        {"##.##", 0.5, " 0.50"},
        {".##", 0.5, ".50"},
        {"##.##", -0.001, " 0.00"},  // no minus in front of a zero
        {"###", 2.5, "  3"},
        {"###", -2.5, " -3"},
        {"#.##", 2.345, "2.35"},
        {"##.##", 99.995, "%100.00"},
        {"#,###", 12345, "%12,345"},
        {"###", -123, "%-123"},
        {"Tot. ###.## EUR", 5.5, "Tot.   5.50 EUR"},
        {"senza campo", 5, "senza campo"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_mask(c.mask, c.value), c.out) << c.mask << " " << c.value;
}

TEST(NumberMask, WholeNumbersAndFill) {
    struct Case {
        const char* mask;
        int value;
        const char* out;
    };
    // The two characters of a "*0" or "**" prefix count as places too: "*0###" is five wide, so 12
    // becomes 00012 and 123456 overflows.
    const Case cases[] = {
        {"#####", 12, "   12"}, {"#####", -12, "  -12"},  {"#####", 0, "    0"},
        {"*0###", 12, "00012"}, {"*0###", 12345, "12345"}, {"*0###", 123456, "%123456"},
        {"**###", 7, "****7"},  {"###", 12345, "%12345"},  {"Pag. *0##", 3, "Pag. 0003"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_mask(c.mask, c.value), c.out) << c.mask << " " << c.value;
}

// A float shows what the program holding it sees: its 7 significant digits.
TEST(NumberMask, WholeValuesKeepTheirDigitsUpToThePrecision) {
    EXPECT_EQ(format_mask("#,###,###.##", 1234567.0f), "1,234,567.00");
    // The comma's place counts even when no comma is shown: 8 + 1 + 3 makes a field of 12.
    EXPECT_EQ(format_mask("########,###", 0.0f), "           0");
    EXPECT_EQ(format_mask("########,###", -45.0f), "         -45");
    EXPECT_EQ(format_mask("########", 9999999.0f), " 9999999");
    EXPECT_EQ(format_mask("########", 16777216.0f), "16777220");  // beyond 7 digits: rounded to them
    EXPECT_EQ(format_mask("################", 123456789012345.0), " 123456789012345");
    EXPECT_EQ(format_mask("##.##", 12.0), "12.00");
}

TEST(NumberMask, AppendedWholeNumbersShowAsTheirMask) {
    // The values stop at 99999, the largest that fits five places, so only padding is compared
    // here and not overflow.
    for (long v : {0L, 7L, 42L, 999L, 12345L, 99999L}) {
        std::string out = "x";
        append_whole(out, v, 5);
        EXPECT_EQ(out, "x" + format_mask("#####", static_cast<int>(v))) << v;
    }
}

TEST(NumberMask, SinglePrecisionValues) {
    EXPECT_EQ(format_mask("#.##", 2.345f), "2.35");  // 2.345f is 2.3449998...
    EXPECT_EQ(format_mask("###,###.##", 1.005f), "      1.01");
    // Seven digits of this value are 1234568, so nothing is left for the decimals and they show as
    // zeros.
    EXPECT_EQ(format_mask("###,###,###.##", 1234567.891f), "  1,234,568.00");
    // An exact half moves away from zero here, on the negative side too.
    EXPECT_EQ(format_mask("###,###.##", -0.125f), "     -0.13");
}

// The appending form writes what format_mask gives after what the list
// already holds, a mask without a field and a too-wide value among them.
TEST(NumberMask, AppendedSinglePrecisionShowsAsTheMask) {
    const std::pair<const char*, float> cases[] = {{"######.##", 2.345f},  {"######.##", -0.004f},
                                                   {"###########", 42.0f}, {"###", 12345.0f},
                                                   {"Tot. #,###.# EUR", 1234.55f}, {"senza campo", 1.0f}};
    for (const auto& [mask, value] : cases) {
        std::string out = "x,";
        append_mask(out, mask, value);
        EXPECT_EQ(out, "x," + format_mask(mask, value)) << mask << " " << value;
    }
}

TEST(Rounding, HalvesToEvenInSinglePrecision) {
    struct Case {
        float x;
        int n;
        float out;
    };
    // 0.125 times 100 is 12.5, which goes to the even 12, while 37.5 goes to the even 38. 1.005f
    // times 100 comes to exactly 100.5 in float and drops to 100.
    const Case cases[] = {
        {2.5f, 0, 2.0f},     {3.5f, 0, 4.0f},     {-2.5f, 0, -2.0f},  {0.125f, 2, 0.12f},
        {0.375f, 2, 0.38f},  {2.345f, 2, 2.34f},  {1.005f, 2, 1.0f},  {2.3456f, 3, 2.346f},
        {1234.5678f, 1, 1234.6f}, {7.0f, 2, 7.0f},
        // The product is a half only in float (0.015f is 0.01499999..., 0.025f
        // is 0.0250000004): worked in double these would round the other way.
        {0.015f, 2, 0.02f},  {0.025f, 2, 0.02f},  {0.165f, 2, 0.16f},
    };
    // The comparison is exact, so the result has to be the very float that the literal gives.
    for (const Case& c : cases) EXPECT_EQ(ROUND(c.x, c.n), c.out) << c.x << " " << c.n;
}

TEST(Rounding, LineAmountsRoundAThirdDecimalFiveUp) {
    struct Case {
        float x;
        const char* text;  // the number text of the result
    };
    // 2.3449 ends as 2.35, as if taken to three decimals first (2.345) and then to two; a single
    // rounding would give 2.34. Up means towards the larger number, so -2.345 becomes -2.34.
    const Case cases[] = {
        {2.345f, "2.35"},     {1.005f, "1.01"},     {0.125f, ".13"},  {0.005f, ".01"},
        {2.344f, "2.34"},     {2.355f, "2.36"},     {2.3449f, "2.35"}, {-2.345f, "-2.34"},
        {12345.675f, "12345.68"}, {100.0f, "100"},  {19.999f, "20"},
    };
    for (const Case& c : cases) {
        // ARRCEN writes the rounded value back into its argument, so it needs a variable of its
        // own instead of the constant case.
        float amount = c.x;
        const float result = ARRCEN(amount);
        // Comparing the text checks the digits a reader would see; this form drops a leading zero
        // and trailing zero decimals.
        EXPECT_EQ(qira::archives::number_text(result), c.text) << c.x;
        EXPECT_EQ(amount, result) << "stored back";
    }
}
