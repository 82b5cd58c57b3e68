// Invoices from a few euros to millions, with lines at two rates and
// discounts: the totals, the file's summaries, its total and its payments
// are exact to the cent, each the sum of the rounded VAT summaries.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "documents/einvoice/tests/einvoice_fixture.h"

namespace qira::documents::einvoice {
namespace {

using testing::num;
using testing::ordinary_invoice;
using testing::set_line;

struct PricedLine {
    float qty;
    const char* price;  // as typed, every digit kept
    float discount1, discount2;
    const char* vat;
};

// Expected amounts are text with two decimals, compared as such with both the totals and the file.
// The number of payments also chooses the terms: more than one puts the invoice on two
// instalments.
struct LargeInvoice {
    const char* name;
    std::vector<PricedLine> lines;
    const char* taxable22;
    const char* vat22;
    const char* taxable10;
    const char* vat10;
    const char* total;
    std::vector<const char*> payments;  // ImportoPagamento of each instalment
};

// Comparing the printed cents avoids testing doubles for equality, where a harmless last binary
// digit would fail the test.
std::string cents(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Keeps the parties of the ordinary invoice but replaces its lines and drops the PDF. The totals
// are recomputed last, once lines, discounts and payment terms are all in place.
Source invoice_of(const LargeInvoice& c) {
    Source s = ordinary_invoice();
    s.pdf.clear();
    clear_line_table(s.lines);
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const PricedLine& l = c.lines[i];
        // Line numbers start from 1, while the table is indexed from 0.
        set_line(s, static_cast<int>(i) + 1, l.qty, "", "Olio sfuso", 0, "KG", l.vat);
        archives::Fattur& f = s.lines[i].fattur;
        // The price is kept both as text and as a single. A single near seven million moves in
        // steps of 0.5, so 7000000.01 keeps its cent only in the text.
        f.line_price = {l.price, archives::read_single(l.price)};
        f.line_discount1 = num(l.discount1);
        f.line_discount2 = num(l.discount2);
    }
    if (c.payments.size() > 1) s.payment_term = testing::payment_term('F', {30, 60});
    testing::recompute(s);
    return s;
}

TEST(EinvoiceTotals, LargeInvoicesAreExactToTheCentInTheTotalsAndTheFile) {
    // Discounts apply one after the other: 3 x 10 less 10% is 27.00, less 10% again 24.30, not the
    // 24.00 of a single 20%. In the third case 3 x .15 at half price is 0.225, rounded to 0.23,
    // and 22% of 100000.25 is 22000.055, rounded to 22000.06. In the last, half of 9483866.65 is
    // not a whole cent, so the second instalment takes the odd one.
    const std::vector<LargeInvoice> cases = {
        {"small, discounts in cascade",
         {{3, "10", 10, 10, "22"}, {1, "28.5", 10, 0, "10"}},
         "24.30", "5.35", "25.65", "2.57", "57.87", {"57.87"}},
        {"the total of 150716.54",
         {{1, "120000", 0, 0, "22"}, {1, "3924.13", 0, 0, "10"}},
         "120000.00", "26400.00", "3924.13", "392.41", "150716.54", {"75358.27", "75358.27"}},
        {"VAT with a third decimal 5 above 100,000",
         {{1, "100000.25", 0, 0, "22"}, {3, ".15", 50, 0, "10"}},
         "100000.25", "22000.06", "0.23", "0.02", "122000.56", {"122000.56"}},
        {"discounts on six-figure lines",
         {{2, "61728.39", 5, 0, "22"}, {7, "1234.567", 3, 0, "10"}},
         "117283.94", "25802.47", "8382.71", "838.27", "152307.39", {"152307.39"}},
        {"millions",
         {{1, "7000000.01", 2, 0, "22"}, {12, "98765.43", 10, 5, "10"}},
         "6860000.01", "1509200.00", "1013333.31", "101333.33", "9483866.65", {"4741933.32", "4741933.33"}},
    };
    for (const LargeInvoice& c : cases) {
        SCOPED_TRACE(c.name);
        Source s = invoice_of(c);
        const VatBucket* at22 = s.totals.bucket(22);
        const VatBucket* at10 = s.totals.bucket(10);
        // Both buckets are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(at22 && at10);
        EXPECT_EQ(cents(at22->taxable), c.taxable22);
        EXPECT_EQ(cents(at22->vat), c.vat22);
        EXPECT_EQ(cents(at10->taxable), c.taxable10);
        EXPECT_EQ(cents(at10->vat), c.vat10);
        EXPECT_EQ(cents(s.totals.to_pay), c.total);
        // VAT is rounded for each rate and then added: 5.35 + 2.57 = 7.92 in the first case, where
        // rounding 5.346 + 2.565 once would give 7.91.
        EXPECT_EQ(cents(s.totals.vat), cents(at22->vat + at10->vat));

        testing::Sender company;
        const Outcome out = company.send(s);
        ASSERT_TRUE(out.ok) << out.message;
        EXPECT_EQ(testing::xmllint(out.einvoice_copy), 0);
        // With the file on one line, taxable amount and tax can be searched as neighbours, which
        // ties each tax to its own summary whatever the indentation.
        const std::string xml = testing::one_line(testsupport::read_file(out.einvoice_copy));
        std::vector<std::string> holds = {
            std::string("<ImponibileImporto>") + c.taxable22 + "</ImponibileImporto><Imposta>" + c.vat22 + "<",
            std::string("<ImponibileImporto>") + c.taxable10 + "</ImponibileImporto><Imposta>" + c.vat10 + "<",
            std::string("<ImportoTotaleDocumento>") + c.total + "<"};
        for (const char* payment : c.payments) holds.push_back(std::string("<ImportoPagamento>") + payment + "<");
        for (const std::string& text : holds) EXPECT_NE(xml.find(text), std::string::npos) << text << "\n" << xml;
    }
}

}  // namespace
}  // namespace qira::documents::einvoice
