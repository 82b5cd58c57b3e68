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
    // The date is day, month, year in two digits each. document returns the number of the record
    // it wrote, 1 for the first in a new folder.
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
    // Neither date nor party is given, and the document still takes the next number. The document
    // counter is read after this call, so it must say 2.
    EXPECT_EQ(c.document({.lines = {{.qty = 1, .price = 2, .article = 3}}}), 2);
    archives::Indfat counters;
    c.read(archives::Indfat_slot, 1, counters, archives::L_11);
    EXPECT_EQ(archives::whole(counters.doc_count), 2);
}

// An invoice under a term of two instalments: its total posted to the
// customer's debit, its schedule written from the 31/12 date into the next
// year and linked from the document; a cash sale is credited at once.
TEST(CompanyBuilder, DocumentsAreSettledAsTheSaveSettlesThem) {
    RecordFolder c("qira-company-settled", "25");
    // Payment 1 has instalments at 30 and 60 days; payment 2 is given no days.
    c.payment(1, "RIMESSA 30/60", {30, 60}).payment(2, "CONTANTI");
    c.customer(1, {.name = "ROSSI SRL"}).customer(2, {.name = "BIANCHI SNC"});
    // 3 x 10 is 30, plus 22% VAT makes 36.6, the amount expected as still to pay.
    c.document({.date = "311225", .party = 1, .lines = {{.qty = 3, .price = 10, .vat = "22"}}, .payment = 1});
    c.document({.date = "300425", .party = 2, .lines = {{.qty = 1, .price = 5, .vat = "4"}}, .payment = 2});
    // With settle off the document leaves the balances alone: customer 2 stays at 5.2, which is
    // the second document's 5 plus 4% VAT.
    c.document({.party = 2, .lines = {{.qty = 1, .price = 5}}, .settle = false});

    EXPECT_DOUBLE_EQ(c.to_pay(1), 36.6);
    EXPECT_EQ(archives::trim(c.field(archives::Party_slot, 1, "party_turnover1")), "36.6");
    // Nothing has been credited, so the field is still blank, not "0".
    EXPECT_EQ(archives::trim(c.field(archives::Party_slot, 1, "party_turnover2")), "");
    EXPECT_EQ(archives::trim(c.field(archives::Party_slot, 2, "party_turnover1")), "5.2");
    // Debit and credit are equal, so the cash sale leaves nothing owing.
    EXPECT_EQ(archives::trim(c.field(archives::Party_slot, 2, "party_turnover2")), "5.2");
    archives::Datfat links;
    c.read(archives::Datfat_slot, 1, links, archives::L_14);
    // The links are the record numbers of the instalments in the schedule; an unused place stays
    // blank.
    EXPECT_EQ(archives::trim(links.due_days[0].text), "1");
    EXPECT_EQ(archives::trim(links.due_days[1].text), "2");
    EXPECT_EQ(archives::trim(links.due_days[2].text), "");
    // The stem has to be set before the schedule can be read through its slot.
    c.archive().set_stem(archives::Scaatt_slot, "SCAATT");
    archives::Scaatt first, second;
    c.read(archives::Scaatt_slot, 1, first, archives::L_38);
    c.read(archives::Scaatt_slot, 2, second, archives::L_38);
    // Counted in days from 31/12/25: 30 days give 30/01/26, and 60 days pass the 28 days of
    // February to reach 01/03/26. Each instalment is half of 36.6.
    EXPECT_EQ(first.inst_due_date, "300126");
    EXPECT_EQ(second.inst_due_date, "010326");
    EXPECT_FLOAT_EQ(first.inst_amount.value, 18.3f);
    EXPECT_FLOAT_EQ(second.inst_amount.value, 18.3f);
    // Only the two instalments are counted; the cash sale and the unsettled document add none.
    EXPECT_EQ(archives::trim(c.field(archives::Indsca_slot, 1, "schedule_count")), "2");
}

TEST(CompanyBuilder, DatesRunThroughTheMonthEndsOfTheYear) {
    const std::vector<std::string> leap = month_ends("24");
    const std::vector<std::string> common = month_ends("25");
    // Asserted, because the lines below index into the list.
    ASSERT_EQ(leap.size(), 12u);
    EXPECT_EQ(leap[0], "310124");
    EXPECT_EQ(leap[1], "290224");
    EXPECT_EQ(common[1], "280225");
    EXPECT_EQ(common[3], "300425");
    EXPECT_EQ(common[11], "311225");

    RecordFolder c("qira-company-dates", "24");
    std::vector<std::string> given;
    // One call more than there are months, to show that the thirteenth date goes back to the end
    // of January.
    for (int k = 0; k < 13; ++k) given.push_back(c.next_date());
    EXPECT_EQ(given[1], "290224");
    EXPECT_EQ(given[12], "310124");
}

}  // namespace
}  // namespace qira::testsupport
