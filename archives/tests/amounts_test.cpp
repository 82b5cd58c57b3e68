/*
 * Checks how amounts become field text, how stored text is read as exact decimals, and how a
 * change is applied to a stored figure. The last test joins these steps: it takes an amount off
 * and puts it back, expecting identical bytes.
 */
#include "archives/amounts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qira::archives {
namespace {

TEST(Amounts, MoneyTextKeepsCentsInTheFilesShortForm) {
    struct Case {
        double value;
        size_t width;
        bool blank;
        const char* text;
    } cases[] = {
        {1522.5 + 365.8, 10, true, " 1888.3"},         // float sum, no binary noise
        {354.72930000000002, 10, true, " 354.73"},
        {0.5, 10, true, " .5"},
        {-0.5, 10, true, "-.5"},
        {0, 10, true, " 0"},
        {0.004, 10, true, " 0"},
        {0.005, 10, false, ".01"},                      // halves away from zero
        {-2.675, 10, false, "-2.68"},
        {999999.99, 10, true, " 999999.99"},             // the widest with its blank
        {1234567.89, 10, true, "1234567.89"},            // the blank alone gives way
        {-9999999.99, 11, true, "-9999999.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(money_text(c.value, c.width, c.blank), c.text) << c.value;
}

TEST(Amounts, MoneyThatDoesNotFitItsFieldWithItsCentsIsRefused) {
    // Both texts need 11 characters even without a leading blank, one more than the field holds.
    EXPECT_THROW(money_text(12345678.91, 10, true), std::range_error);
    EXPECT_THROW(money_text(-1234567.89, 10, true), std::range_error);
    EXPECT_EQ(money_text(12345678.9, 10, true), "12345678.9");  // a trailing zero is no cent lost
}

TEST(Amounts, StoredTextsReadWithTheirOwnDecimals) {
    struct Case {
        std::string text;
        Decimal value;
    } cases[] = {
        {" 1888.2999", {18882999, 4}}, {"12.50", {125, 1}}, {"   ", {}}, {std::string(10, '\0'), {}},
        {"-.05", {-5, 2}},           {"1.5E+3", {1500, 0}}, {"2.5E-2", {25, 3}}, {"7x", {7, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(decimal_text(c.text) == c.value) << c.text;
}

TEST(Amounts, AReversalAndTheSamePostingGiveTheStoredBytesBack) {
    const std::string stored = " 3037.02";
    // The largest amount takes the figure below zero: 3037.02 less 999999.99 is -996962.97, which
    // fills all 10 places.
    for (double amount : {354.7293, 0.01, 122.0, 1e6 - 0.01}) {
        const std::string off = money_changed(stored, -cents(amount), 10, true);
        EXPECT_EQ(money_changed(off, cents(amount), 10, true), stored) << amount;
    }
    // An older figure with binary noise takes its cents at its next change.
    EXPECT_EQ(money_changed(" 1888.2999", cents(0.0), 10, true), " 1888.3");
    const std::string qty = " 7.125";
    // Quantities keep decimals beyond cents: 7.125 goes to -105.375 and returns to 7.125.
    EXPECT_EQ(quantity_changed(quantity_changed(qty, decimal_of_single(-112.5f), 10, true),
                               decimal_of_single(112.5f), 10, true),
              qty);
    // The result has more decimals than the stored text, and with its blank it fills the width
    // exactly.
    EXPECT_EQ(quantity_changed("12345.5", decimal_of_single(0.125f), 10, true), " 12345.625");
}

}  // namespace
}  // namespace qira::archives
