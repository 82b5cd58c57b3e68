/*
 * Writes lots and documents of one year through the test company, produces the two lot lists and
 * compares both files whole, blanks and line ends included. The movements list has a line for each
 * movement, the stock list one for each article and lot with its totals. The same few lots feed
 * both, so their figures can be checked against each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "archives/archive.h"
#include "launcher/mainhub/lot_lists.h"
#include "stock/context.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

namespace qira::mainhub {
namespace {

using namespace archives;

class LotListsTest : public ::testing::Test {
protected:
    // The codes are set before a test writes its first record, so the records and the lists use
    // the same year and company.
    void SetUp() override {
        archive_.codes().year = "25";
        archive_.codes().company = archive_.codes().archive = "001";
    }

    // The order matters: the company works on the archive, and the archive in the folder, so each
    // is destroyed before what it needs.
    testsupport::WorkAndRoot folders_{"qira-lotlists"};
    Archive archive_;
    testsupport::Company company_{archive_};
};

// A lot record, a delivery note, a customer return, an order that moves
// nothing, a lot written in small letters and one with a comma in it.
TEST_F(LotListsTest, MovementsAndGroupsOfEveryArticle) {
    company_.lot(1, {.number = "A1", .article = 7, .date = "010325", .produced = 10, .unloaded = 2});
    company_.document({.type = "DD",
                       .date = "150325",
                       .lines = {{.qty = 12.6, .article = 7, .lot = "A1"},
                                 {.qty = 1, .article = 7, .lot = "a1"},
                                 {.qty = 4, .article = 8, .lot = "B,2"},
                                 {.qty = 5, .article = 8}},  // no lot: not a lot movement
                       .settle = false});
    company_.document({.type = "RC", .date = "200325", .lines = {{.qty = 3, .article = 7, .lot = " A1"}},
                       .settle = false});
    // Its 50 must appear in neither list.
    company_.document({.type = "OC", .date = "210325", .lines = {{.qty = 50, .article = 7, .lot = "A1"}},
                       .settle = false});

    stock::StockContext context(archive_);
    std::string error;
    ASSERT_TRUE(write_lot_lists(context, error)) << error;

    // The lot record gives the opening line, and the document lines follow in date order.
    // Quantities are rounded to whole numbers, 12.6 to 13, and the comma in "B,2" becomes a point
    // so that it does not split the column.
    EXPECT_EQ(testsupport::read_file(kLotMovementsFile),
              "Articolo,Tipo Mov,Lotto,Data,Carico,Scarico\r\n"
              "~8      ,9       ,20B  ,8|  ,8>    ,8>     \r\n"
              "-7    ,Iniziale,A1             ,010325,    10,     2\r\n"
              "-7    ,Mag Scarico,A1          ,150325,     0,    13\r\n"
              "-7    ,Mag Scarico,a1          ,150325,     0,     1\r\n"
              "-8    ,Mag Scarico,B.2         ,150325,     0,     4\r\n"
              "-7    ,Mag Carico, A1         ,200325,     3,     0\r\n");
    // Here the exact quantities count. A1 loads 10 + 3 = 13 and unloads 2 + 12.6 = 14.6, leaving
    // -1.6; the return written " A1" joins it once trimmed, while "a1" stays a lot of its own.
    EXPECT_EQ(testsupport::read_file(kLotStockFile),
              "Articolo,Lotto,Carico,Scarico,Giacenza\r\n"
              "~8      ,20B  ,8>    ,8>     ,8>gB    \r\n"
              "-7,A1,    13.00,    14.60,    -1.60\r\n"
              "-7,a1,     0.00,     1.00,    -1.00\r\n"
              "-8,B.2,     0.00,     4.00,    -4.00\r\n");
}

TEST_F(LotListsTest, AnEmptyYearWritesTheHeadingsOnly) {
    stock::StockContext context(archive_);
    std::string error;
    // Having nothing to list still counts as success.
    ASSERT_TRUE(write_lot_lists(context, error)) << error;
    EXPECT_EQ(testsupport::read_file(kLotStockFile),
              "Articolo,Lotto,Carico,Scarico,Giacenza\r\n~8      ,20B  ,8>    ,8>     ,8>gB    \r\n");
}

}  // namespace
}  // namespace qira::mainhub
