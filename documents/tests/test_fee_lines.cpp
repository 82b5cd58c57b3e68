// The lines of a professional-fee invoice against hand-computed amounts.
#include "documents/fee_lines.h"

#include <gtest/gtest.h>

#include "archives/record.h"
#include "documents/document_totals.h"

namespace qira::documents {
namespace {

// Reads the first eight slots in order, so position k of a case's expected vector is line k + 1 of
// the invoice.
std::vector<float> prices(const LineTable& lines) {
    std::vector<float> out;
    for (int k = 0; k < 8; ++k) out.push_back(lines[static_cast<size_t>(k)].fattur.line_price.value);
    return out;
}

TEST(FeeLines, AmountsOfTheEightLines) {
    struct Case {
        const char* what;
        FeeRates rates;
        FeeAnswers answers;
        std::vector<float> prices;
    } cases[] = {
        {"withholding on the full base", {4, 22, 20, true}, {1000, 1000, 0},
         {1000, 40, 1040, 228.8f, 1268.8f, 200, 0, 1068.8f}},
        {"half the base", {4, 22, 20, true}, {1000, 500, 0}, {1000, 40, 1040, 228.8f, 1268.8f, 100, 0, 1168.8f}},
        {"no withholding, expenses", {4, 22, 20, false}, {1000, 1000, 15.5f},
         {1000, 40, 1040, 228.8f, 1268.8f, 0, 15.5f, 1284.3f}},
        {"cents rounded", {4, 22, 20, true}, {333.33f, 333.33f, 0},
         {333.33f, 13.33f, 346.66f, 76.27f, 422.93f, 66.67f, 0, 356.26f}},
    };
    // The vectors are compared exactly, so each price must already be rounded to the cent. In the
    // last case 4% of 333.33 is 13.3332, kept as 13.33; 22% of 346.66 is 76.2652, kept as 76.27;
    // 422.93 less 66.67 leaves 356.26.
    for (const Case& c : cases) {
        LineTable lines;
        clear_line_table(lines);
        build_fee_lines(lines, c.rates, c.answers);
        EXPECT_EQ(prices(lines), c.prices) << c.what;
    }
}

TEST(FeeLines, TextsAndWhatTheTotalsTake) {
    LineTable lines;
    clear_line_table(lines);
    build_fee_lines(lines, {4, 22, 20, true}, {1000, 1000, 0});
    EXPECT_EQ(lines[0].fattur.line_description, "PRESTAZIONE PROFESSIONALE");
    EXPECT_EQ(lines[0].fattur.line_vat_code, "22");  // the settings' rate, as line 4 reckons it
    EXPECT_EQ(lines[1].fattur.line_description, "CASSA DI PREVIDENZA  4%");
    EXPECT_EQ(lines[3].fattur.line_description, "IVA 22%");
    EXPECT_EQ(lines[5].fattur.line_description, "RITENUTA D'ACCONTO 20%");
    EXPECT_EQ(lines[6].fattur.line_description, "");  // no expenses, no text
    EXPECT_EQ(lines[7].fattur.line_description, "NETTO A PAGARE");
    const DocumentTotals totals = compute_totals(TotalsHeader{"FA", "", 0, 0, 0}, lines, 100);
    EXPECT_FLOAT_EQ(totals.to_pay, 1068.8f);

    build_fee_lines(lines, {4, 10, 20, false}, {1000, 1000, 0});
    EXPECT_EQ(lines[0].fattur.line_vat_code, "10");
    EXPECT_EQ(lines[5].fattur.line_description, std::string(22, ' '));
    EXPECT_EQ(lines[5].fattur.line_price.text, "");
}

}  // namespace
}  // namespace qira::documents
