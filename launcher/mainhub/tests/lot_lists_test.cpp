#include <gtest/gtest.h>

#include <string>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "launcher/mainhub/lot_lists.h"
#include "stock/context.h"
#include "testsupport/work_folder.h"

namespace qira::mainhub {
namespace {

using namespace archives;

class LotListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        archive_.codes().year = "25";
        archive_.codes().company = archive_.codes().archive = "001";
    }

    template <typename Fields, typename Writer>
    void put(int slot, long k, const Fields& f, Writer w) {
        archive_.O(slot);
        archive_.get(slot, k);
        w(f, archive_.buffer(slot));
        archive_.put(slot, k);
    }
    // Lot k in record k + 1, after the count in record 1.
    void lot(long k, std::string number, long article, std::string date, float produced, float unloaded) {
        Lotti head;
        head.lot_count = number_field(static_cast<float>(k + 1));
        put(Lotti_slot, 1, head, W_30);
        Lotti l;
        l.lot_number = std::move(number);
        l.lot_article = number_field(static_cast<float>(article));
        l.lot_date = std::move(date);
        l.lot_qty_produced = number_field(produced);
        l.lot_qty_unloaded = number_field(unloaded);
        put(Lotti_slot, k + 1, l, W_30);
    }
    void document(long n, std::string type, std::string date) {
        Tipfat t;
        t.doc_type = std::move(type);
        put(Tipfat_slot, n, t, W_9);
        Intfat h;
        h.doc_date = std::move(date);
        put(Intfat_slot, n, h, W_12);
    }
    void line(long n, int k, float qty, long article, std::string lot_number) {
        Fattur l;
        l.line_qty = number_field(qty);
        l.line_article = std::to_string(article);
        put(Fattur_slot, document_line_record(n, k), l, W_18);
        Fatdor e;
        e.line_lot = std::move(lot_number);
        put(Fatdor_slot, document_line_record(n, k), e, W_19);
    }
    void documents(long count) {
        Indfat f;
        f.doc_count = std::to_string(count);
        put(Indfat_slot, 1, f, W_11);
    }

    testsupport::WorkAndRoot folders_{"qira-lotlists"};
    Archive archive_;
};

// A lot record, a delivery note, a customer return, an order that moves
// nothing, a lot written in small letters and one with a comma in it.
TEST_F(LotListsTest, MovementsAndGroupsOfEveryArticle) {
    lot(1, "A1", 7, "010325", 10, 2);
    document(1, "DD", "150325");
    line(1, 1, 12.6f, 7, "A1");
    line(1, 2, 1, 7, "a1");
    line(1, 3, 4, 8, "B,2");
    line(1, 4, 5, 8, "");  // no lot: not a lot movement
    document(2, "RC", "200325");
    line(2, 1, 3, 7, " A1");
    document(3, "OC", "210325");
    line(3, 1, 50, 7, "A1");
    documents(3);

    stock::StockContext context(archive_);
    std::string error;
    ASSERT_TRUE(write_lot_lists(context, error)) << error;

    EXPECT_EQ(testsupport::read_file(kLotMovementsFile),
              "Articolo,Tipo Mov,Lotto,Data,Carico,Scarico\r\n"
              "~8      ,9       ,20B  ,8|  ,8>    ,8>     \r\n"
              "-7    ,Iniziale,A1             ,010325,    10,     2\r\n"
              "-7    ,Mag Scarico,A1          ,150325,     0,    13\r\n"
              "-7    ,Mag Scarico,a1          ,150325,     0,     1\r\n"
              "-8    ,Mag Scarico,B.2         ,150325,     0,     4\r\n"
              "-7    ,Mag Carico, A1         ,200325,     3,     0\r\n");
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
    ASSERT_TRUE(write_lot_lists(context, error)) << error;
    EXPECT_EQ(testsupport::read_file(kLotStockFile),
              "Articolo,Lotto,Carico,Scarico,Giacenza\r\n~8      ,20B  ,8>    ,8>     ,8>gB    \r\n");
}

}  // namespace
}  // namespace qira::mainhub
