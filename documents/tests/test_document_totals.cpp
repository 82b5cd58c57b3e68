// Line amounts and document totals against hand-computed figures.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "documents/document_totals.h"

namespace qira::documents {
namespace {

// Builds document lines in memory and checks amounts, VAT and totals against figures worked out by
// hand. compute_line_amount prices one slot, writes the amount's text into it and adds to the
// totals it is given, while compute_totals takes a header, a line table and a line count and
// groups the lines by VAT rate. Tests that use a table clear it before filling the first slots.
// The last tests cover the net price from a gross one and the VAT of a single line.
archives::Num num(float v) { return archives::number_field(v); }

// The first two discounts go into fattur and the third into fatdor. The rate is split as well:
// code "4" with 50 decimals means 4.50 %. A text line is written as quantity 0 with an empty VAT
// code.
LineSlot line(float qty, float price, std::string vat, float d1 = 0, float d2 = 0, float d3 = 0,
              float vat_decimals = 0) {
    LineSlot s;
    s.fattur.line_qty = num(qty);
    s.fattur.line_price = num(price);
    s.fattur.line_vat_code = std::move(vat);
    s.fattur.line_discount1 = num(d1);
    s.fattur.line_discount2 = num(d2);
    s.fattur.line_vat_decimals = num(vat_decimals);
    s.fatdor.line_discount3 = num(d3);
    return s;
}

TEST(LineAmount, CasesOfPriceQuantityDiscountsAndOrders) {
    // Discounts apply one after the other: 3 x 10 = 30, less 10 % is 27, less 10 % is 24.30. A
    // supplier order divides by a thousand, 5 x 1200 / 1000 = 6.00, and 1.5 x 33.33 = 49.995
    // rounds to 50.00. The text form drops trailing zeros.
    struct Case {
        const char* what;
        LineSlot slot;
        bool order_to_supplier;
        float amount;
        const char* text;
    } cases[] = {
        {"cascade of two discounts", line(3, 10, "22", 10, 10), false, 24.30f, "24.3"},
        {"third discount with a decimal", line(1, 100, "22", 0, 0, 2.5f), false, 97.50f, "97.5"},
        {"text line counts once", line(0, 5, ""), false, 5.00f, "5"},
        {"order to a supplier in thousandths", line(5, 1200, "22"), true, 6.00f, "6"},
        {"third decimal 5 rounds up", line(1.5f, 33.33f, "10"), false, 50.00f, "50"},
        {"negative line", line(-2, 12.5f, "22"), false, -25.00f, "-25"},
    };
    // The case is not const because the call writes slot.amount, and the totals are new each time
    // so that nothing carries over.
    for (Case& c : cases) {
        DocumentTotals totals;
        EXPECT_FLOAT_EQ(compute_line_amount(c.slot, c.order_to_supplier, totals), c.amount) << c.what;
        EXPECT_EQ(c.slot.amount, c.text) << c.what;
    }
}

TEST(LineAmount, NegativeLineAddsItsOwnVatToTheNegativeTotal) {
    DocumentTotals totals;
    LineSlot first = line(1, 10, "10");
    LineSlot refund = line(-1, 50, "22");
    compute_line_amount(first, false, totals);
    compute_line_amount(refund, false, totals);
    // Only the refund counts: 22 % of 50 is 11.00, held as a positive figure. The first line's 10
    // % plays no part.
    EXPECT_FLOAT_EQ(totals.negative_lines_vat, 11.00f);
}

TEST(DocumentTotals, MixedRatesWithDiscountAndRoundingMatchTheHandTable) {
    //  line  qty   price  disc    rate  amount   VAT
    //  1     3     10.00  10+10   22     24.30   5.346
    //  2     2     50.00          22    100.00  22.000
    //  3     1.5   33.33          10     50.00   5.000
    //  4     text   5.00          -       5.00   -
    //  5     1     10.00           7     10.00   0.700
    // taxable 189.30, VAT per rate 27.35 + 5.00 + 0.70 = 33.05, rounding
    // 0.05, to pay 222.30
    LineTable lines;
    clear_line_table(lines);
    lines[0] = line(3, 10, "22", 10, 10);
    lines[1] = line(2, 50, "22");
    lines[2] = line(1.5f, 33.33f, "10");
    lines[3] = line(0, 5, "");
    lines[4] = line(1, 10, "7");
    // After type and variant come the withholding rate, the share of the taxable it applies to and
    // the rounding. The rounding is taken off: 189.30 + 33.05 - 0.05 = 222.30.
    TotalsHeader header{"FT", " ", 0, 0, 0.05f};
    DocumentTotals t = compute_totals(header, lines, 5);
    EXPECT_NEAR(t.taxable, 189.30f, 1e-4);
    EXPECT_NEAR(t.vat, 33.05f, 1e-4);
    EXPECT_NEAR(t.bucket(22)->taxable, 124.30f, 1e-4);
    EXPECT_NEAR(t.bucket(22)->vat, 27.35f, 1e-4);
    EXPECT_NEAR(t.bucket(10)->taxable, 50.00f, 1e-4);
    EXPECT_NEAR(t.bucket(10)->vat, 5.00f, 1e-4);
    EXPECT_NEAR(t.exempt_taxable, 5.00f, 1e-4);
    // A rate outside the six gets a bucket of its own: the buckets add up.
    ASSERT_NE(t.bucket(7), nullptr);
    EXPECT_NEAR(t.bucket(7)->taxable, 10.00f, 1e-4);
    EXPECT_NEAR(t.bucket(7)->vat, 0.70f, 1e-5);
    EXPECT_NEAR(t.bucket(22)->taxable + t.bucket(10)->taxable + t.bucket(7)->taxable + t.exempt_taxable, t.taxable,
                1e-4);
    EXPECT_EQ(t.bucket(8), nullptr);
    // These buckets can be read although no line uses them; bucket(8) above is null, so other
    // rates need a null check first.
    EXPECT_FLOAT_EQ(t.bucket(4)->taxable + t.bucket(5)->taxable + t.bucket(20)->taxable +
                        t.bucket(21)->taxable,
                    0);
    EXPECT_NEAR(t.to_pay, 222.30f, 1e-4);
    EXPECT_EQ(t.withholding, 0);
}

TEST(DocumentTotals, TotalIsTheSumOfTheRoundedSummaries) {
    // Discounted lines at two rates: 24.30 at 22 % (5.346) and 25.65 at
    // 10 % (2.565, half up to 2.57). The summaries add up to 57.87; the
    // unrounded VAT would give 57.86.
    LineTable lines;
    clear_line_table(lines);
    lines[0] = line(3, 10, "22", 10, 10);
    lines[1] = line(1, 28.5f, "10", 10);
    DocumentTotals t = compute_totals({"FT", " ", 0, 0, 0}, lines, 2);
    // The summaries are keyed by the rate in hundredths of a percent: 2200 is 22.00 %.
    ASSERT_EQ(t.rates.size(), 2u);
    EXPECT_FLOAT_EQ(t.rates.at(2200).vat, 5.35f);
    EXPECT_FLOAT_EQ(t.rates.at(1000).vat, 2.57f);
    EXPECT_FLOAT_EQ(t.bucket(10)->vat, 2.57f);
    EXPECT_FLOAT_EQ(t.vat, 7.92f);
    EXPECT_NEAR(t.to_pay, 57.87f, 1e-4);

    // 7 % and 7.65 % share the printed bucket 7 but are two summaries,
    // each rounded: 0.035 -> 0.04 and 0.0765 -> 0.08.
    lines[0] = line(1, 0.5f, "7");
    lines[1] = line(1, 1, "7", 0, 0, 0, 65);
    t = compute_totals({"FT", " ", 0, 0, 0}, lines, 2);
    // The bucket adds the rounded parts, 0.04 + 0.08. Rounding the joint 0.1115 once would give
    // 0.11.
    EXPECT_FLOAT_EQ(t.bucket(7)->vat, 0.12f);
    EXPECT_FLOAT_EQ(t.vat, 0.12f);
}

TEST(DocumentTotals, VatRateWithDecimals) {
    LineTable lines;
    clear_line_table(lines);
    lines[0] = line(1, 100, "4", 0, 0, 0, 50);  // 4.5 %
    DocumentTotals t = compute_totals({"FT", " ", 0, 0, 0}, lines, 1);
    EXPECT_NEAR(t.vat, 4.50f, 1e-5);
    // The bucket goes by the whole part of the rate, so 4.5 % lands in bucket 4.
    EXPECT_NEAR(t.bucket(4)->vat, 4.50f, 1e-5);
}

TEST(DocumentTotals, WithholdingOnAPartOfTheTaxable) {
    LineTable lines;
    clear_line_table(lines);
    lines[0] = line(1, 1000, "0");
    // 20 % on half of the 1000 taxable is 100, which is taken off the amount to pay.
    DocumentTotals t = compute_totals({"FT", " ", 20, 50, 0}, lines, 1);
    EXPECT_FLOAT_EQ(t.withholding, 100.00f);
    EXPECT_FLOAT_EQ(t.to_pay, 900.00f);

    // A share of 0 stands for the whole taxable: 20 % of 1000 is 200.
    t = compute_totals({"FT", " ", 20, 0, 0}, lines, 1);
    EXPECT_FLOAT_EQ(t.withholding, 200.00f);
}

TEST(DocumentTotals, ProfessionalFeeDocumentPaysLineEightLessRounding) {
    LineTable lines;
    clear_line_table(lines);
    // The prices run from 10 to 80, so line eight alone explains the result: 80 - 0.50 = 79.50.
    for (int i = 0; i < 8; ++i) lines[i] = line(1, 10.0f * (i + 1), "22");
    for (const char* type : {"FA", "FT"}) {
        // Type FA with a blank variant and FT with variant "R" must take the same path. The header
        // asks for 20 % withholding, yet it stays 0 here.
        std::string variant = std::string(type) == "FA" ? " " : "R";
        DocumentTotals t = compute_totals({type, variant, 20, 0, 0.5f}, lines, 8);
        EXPECT_EQ(t.taxable, 0) << type;
        EXPECT_EQ(t.vat, 0) << type;
        EXPECT_EQ(t.withholding, 0) << type;
        EXPECT_FLOAT_EQ(t.to_pay, 79.50f) << type;
    }
}

TEST(NetFromGross, PriceIncludingVatBecomesNet) {
    // The second argument is 100 plus the VAT rate and the third is the quantity, so 122 x 100 /
    // 122 = 100 net.
    NetPrice n = net_from_gross(122.00f, 122, 1, 0, 0, 0, false);
    EXPECT_FLOAT_EQ(n.price, 100.0f);
    EXPECT_FLOAT_EQ(n.amount, 100.0f);
    // 110 gross at 10 % is 100 net; four of them make 400, and the 10 % discount leaves 360.
    n = net_from_gross(110.00f, 110, 4, 10, 0, 0, false);
    EXPECT_FLOAT_EQ(n.amount, 360.0f);
}

TEST(LineValues, VatAmountRoundedToCents) {
    LineSlot s = line(1, 24.3f, "22");
    DocumentTotals totals;
    compute_line_amount(s, false, totals);
    LineValues v = r30000(s);
    EXPECT_FLOAT_EQ(v.amount, 24.30f);
    // 22 % of 24.30 is 5.346, rounded to 5.35.
    EXPECT_FLOAT_EQ(v.vat_amount, 5.35f);
}

}  // namespace
}  // namespace qira::documents
