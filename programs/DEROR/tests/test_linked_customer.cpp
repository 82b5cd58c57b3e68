/*
 * Checks LEGGICLI, which finds the customer linked to a supplier and adds up the spent pomace on
 * that customer's documents of the season. write_document spreads each document over four slots:
 * type and invoiced mark, party and date, the lines, and the third discounts. The search receives
 * only the archive's codes, so the test closes its own slots before calling it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "deror_fixture.h"
#include "programs/DEROR/linked_customer.h"

namespace qira::deror {
namespace {

namespace fs = std::filesystem;
using testing::DerorFolder;
using testing::num;

struct Line {
    long article;
    float qty, price;
    std::string vat;
    float discount1 = 0, discount3 = 0;
};

void write_document(DerorFolder& f, long n, long party, const std::string& type, const std::string& date,
                    const std::vector<Line>& lines, const std::string& invoiced = "") {
    archives::Tipfat t;
    t.doc_type = type;
    t.invoiced_mark = invoiced;
    f.put(archives::Tipfat_slot, n, t, archives::W_9);
    archives::Intfat h;
    h.doc_party = std::to_string(party);
    h.doc_date = date;
    f.put(archives::Intfat_slot, n, h, archives::W_12);
    // Document n takes line numbers from (n - 1) * 100 + 1, so document 2 starts at 101. More than
    // 100 lines would run into the next document's.
    long k = (n - 1) * 100;
    for (const Line& l : lines) {
        archives::Fattur line;
        line.line_article = std::to_string(l.article);
        line.line_qty = num(l.qty);
        line.line_price = num(l.price);
        line.line_vat_code = l.vat;
        line.line_discount1 = num(l.discount1);
        f.put(archives::Fattur_slot, ++k, line, archives::W_18);
        archives::Fatdor more;
        more.line_discount3 = num(l.discount3);
        // The third discount goes under the same k as its line, already incremented by the put
        // above.
        f.put(archives::Fatdor_slot, k, more, archives::W_19);
    }
    // The count passed is this document's own number, so documents are to be written in ascending
    // order.
    f.write_document_count(n);
}

TEST(LinkedCustomer, SpentPomaceOnTheSeasonsInvoicesAndOpenDeliveryNotes) {
    DerorFolder f("deror-linked");
    f.archive().set_party_type(1);
    archives::Party customer;
    customer.party_name = "ALTRO";
    f.put(archives::Party_slot, 1, customer, archives::W_2);
    customer.party_name = "FRANTOIO ROSSI CLIENTE";
    // This field makes the link: customer 2 names supplier 1. Customer 1 was stored before it was
    // set.
    customer.party_default_supplier = num(1);
    f.put(archives::Party_slot, 2, customer, archives::W_2);
    f.archive().close(archives::Party_slot);
    // Spent pomace is article 1. An invoice with VAT and a line of another
    // article; a delivery note invoiced (left to its invoice) and an open
    // one with two discounts; an invoice of the season before; another
    // customer's invoice.
    write_document(f, 1, 2, "FT", "101023", {{1, 1000, 0.02f, "22"}, {2, 50, 3, "22"}});
    write_document(f, 2, 2, "DD", "051023", {{1, 1000, 0.02f, "22"}}, "X");
    write_document(f, 3, 2, "DD", "111023", {{1, 500, 0.02f, "", 10, 10}});
    write_document(f, 4, 2, "FT", "150823", {{1, 700, 0.02f, ""}});
    write_document(f, 5, 1, "FT", "101023", {{1, 900, 0.02f, ""}});
    f.archive().close_all();

    LinkedSearch search;
    search.supplier = 1;
    search.customer_count = 2;
    search.season = season_of("151023");
    search.spent_pomace_article = 1;
    const LinkedCustomer linked = LEGGICLI(f.archive().codes(), search);
    EXPECT_EQ(linked.customer, 2);
    EXPECT_EQ(linked.previous_year, "22");
    EXPECT_EQ(linked.kilograms, 1500);
    // Invoice 1 gives 1000 * 0.02 = 20 plus 22% VAT, 4.40. Note 3 gives 500 * 0.02 = 10, less 10%
    // is 9, less 10% again is 8.10.
    EXPECT_FLOAT_EQ(linked.amount, 20 + 4.40f + 8.10f);
    // The previous year has no documents, and none are made for it.
    EXPECT_FALSE(fs::exists(f.work() / "TIPFAT22.001"));

    // No customer names supplier 2, so the answer is customer 0 with a zero amount.
    search.supplier = 2;
    const LinkedCustomer none = LEGGICLI(f.archive().codes(), search);
    EXPECT_EQ(none.customer, 0);
    EXPECT_EQ(none.amount, 0);
    // The two-digit year wraps from 00 to 99 and keeps its leading zero.
    EXPECT_EQ(previous_year_code("00"), "99");
    EXPECT_EQ(previous_year_code("10"), "09");
}

}  // namespace
}  // namespace qira::deror
