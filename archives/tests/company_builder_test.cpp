// The company builder the tests share writes what the programs read: the
// counts follow the records, documents land in the next record, and records
// given no date are dated across the year.
#include <gtest/gtest.h>

#include "archives/record.h"
#include "testsupport/records.h"

namespace qira::testsupport {
namespace {

TEST(CompanyBuilder, TwoCustomersThreeArticlesAndAnInvoiceOfTheLastDay) {
    RecordFolder c("qira-company-builder", "25");
    c.terminal().firm().work_date().settings();
    c.customer(1, {.name = "ROSSI SRL"}).customer(2, {.name = "BIANCHI & FIGLI SNC"});
    c.article(1, {.description = "OLIO EVO 1 L", .price = 8.5, .vat = 4})
        .article(2, {.description = "OLIVE VERDI", .price = 3.2, .vat = 10})
        .article(3, {.description = "SAPONE", .price = 2});
    const long n = c.document({.date = "311225", .party = 2, .lines = {{.qty = 3, .price = 8.5, .vat = "4", .article = 1}}});

    EXPECT_EQ(n, 1);
    archives::PartyCounters customers;
    c.read(archives::PartyCounters_slot, 1, customers, archives::L_1);
    EXPECT_EQ(archives::whole(customers.party_count.text), 2);
    archives::Indart articles;
    c.read(archives::Indart_slot, 1, articles, archives::L_5);
    EXPECT_EQ(archives::whole(articles.article_count.text), 3);
    archives::Intfat header;
    c.read(archives::Intfat_slot, 1, header, archives::L_12);
    EXPECT_EQ(header.doc_date, "311225");
    EXPECT_EQ(archives::trim(header.doc_party), "2");
    EXPECT_EQ(c.document({.lines = {{.qty = 1, .price = 2, .article = 3}}}), 2);
    archives::Indfat counters;
    c.read(archives::Indfat_slot, 1, counters, archives::L_11);
    EXPECT_EQ(archives::whole(counters.doc_count), 2);
}

TEST(CompanyBuilder, DatesRunThroughTheMonthEndsOfTheYear) {
    const std::vector<std::string> leap = month_ends("24");
    const std::vector<std::string> common = month_ends("25");
    ASSERT_EQ(leap.size(), 12u);
    EXPECT_EQ(leap[0], "310124");
    EXPECT_EQ(leap[1], "290224");
    EXPECT_EQ(common[1], "280225");
    EXPECT_EQ(common[3], "300425");
    EXPECT_EQ(common[11], "311225");

    RecordFolder c("qira-company-dates", "24");
    std::vector<std::string> given;
    for (int k = 0; k < 13; ++k) given.push_back(c.next_date());
    EXPECT_EQ(given[1], "290224");
    EXPECT_EQ(given[12], "310124");
}

}  // namespace
}  // namespace qira::testsupport
