// The rules of a sale line: the amount with VAT, the stock check, the record.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "programs/tilldesk/sale_line.h"

namespace qira::tilldesk {
namespace {

TEST(SaleLine, OneVatRuleForEveryAmount) {
    struct Case {
        float quantity, price, vat;
        const char* amount;
    } cases[] = {
        {1, 10, 22, "12.2"},
        {3, 10, 22, "36.6"},
        // VAT of the whole line, not of one piece rounded and multiplied:
        // 100 x 0.05 at 22 % is 6.10, never 6.00.
        {100, .05f, 22, "6.1"},
        {2, 1.99f, 10, "4.38"},
        {1, 10, 0, "10"},
        {-1, 10, 22, "-12.2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(archives::number_text(amount_with_vat(c.quantity, c.price, c.vat)), c.amount)
            << c.quantity << " x " << c.price << " at " << c.vat;
}

TEST(SaleLine, StockCountsTheLinesOwnFormerQuantity) {
    SaleLine line;
    line.article = 4;
    line.stock = 0;  // all of it taken by this very line when it was saved
    line.former_article = 4;
    line.former_quantity = 2;
    line.quantity = 2;
    EXPECT_TRUE(stock_covers(line));
    line.quantity = 3;
    EXPECT_FALSE(stock_covers(line));
    // Another article: the former quantity goes back to the former one.
    line.article = 5;
    line.quantity = 1;
    EXPECT_FALSE(stock_covers(line));
    line.stock = 1;
    EXPECT_TRUE(stock_covers(line));
}

TEST(SaleLine, RecordKeepsUnusedFieldsAndEmptiesACancelledLine) {
    archives::Movban stored;
    stored.sale_field5 = "kept";
    stored.sale_spare = "spare";
    SaleLine line;
    line.article = 7;
    line.date = "150325";
    line.size = "XL   ";
    line.quantity = 2.5f;
    line.amount = 30.5f;
    archives::Movban record = movement_record(line, stored);
    EXPECT_EQ(record.sale_article.text, "7");
    EXPECT_EQ(record.sale_quantity.text, "2.5");
    EXPECT_EQ(record.sale_amount, "30.5");
    EXPECT_EQ(record.sale_field5, "kept");
    EXPECT_EQ(record.sale_spare, "spare");
    line.article = 0;
    record = movement_record(line, stored);
    EXPECT_EQ(record.sale_article.text + record.sale_date + record.sale_size + record.sale_quantity.text +
                  record.sale_amount,
              "");
    EXPECT_EQ(record.sale_field5, "kept");
}

}  // namespace
}  // namespace qira::tilldesk
