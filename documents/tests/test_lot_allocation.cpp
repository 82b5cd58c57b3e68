// The lot allocation of a line on a small archive: lots summed from the lot
// file, the productions (pieces, not their cost) and the documents by the
// type table, the document on screen counted from memory, the rows shown
// for the line's article.
#include "documents/lot_allocation.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "archives/document_lines.h"
#include "archives/record.h"

namespace qira::documents {
namespace {

using testing::num;

class LotAllocation : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        counts(0, 0);
    }
    void counts(long documents, long productions) {
        archives::Indfat c;
        c.doc_count = std::to_string(documents);
        c.production_count = std::to_string(productions);
        put(archives::Indfat_slot, 1, c, archives::W_11);
    }
    template <typename Fields, typename Writer>
    void put(int slot, long k, const Fields& f, Writer w) {
        archive().O(slot);
        w(f, archive().buffer(slot));
        archive().put(slot, k);
    }
    void production(long k, long article, const std::string& lot, float pieces, float unit_cost) {
        archives::Produ p;
        p.prod_article = num(static_cast<float>(article));
        p.prod_pieces = num(pieces);
        p.prod_unit_cost = num(unit_cost);
        p.prod_lot = lot;
        put(archives::Produ_slot, k, p, archives::W_24);
    }
    void lot_record(long k, long article, const std::string& lot, float produced, float unloaded) {
        archives::Lotti l;
        l.lot_number = lot;
        l.lot_article = num(static_cast<float>(article));
        l.lot_qty_produced = num(produced);
        l.lot_qty_unloaded = num(unloaded);
        put(archives::Lotti_slot, k, l, archives::W_30);
    }
    // Document n of `type` with one line per (article, quantity, lot).
    void document(long n, const std::string& type, std::vector<std::tuple<long, float, std::string>> lines,
                  const std::string& mark = "") {
        archives::Tipfat t;
        t.doc_type = type;
        t.invoiced_mark = mark;
        put(archives::Tipfat_slot, n, t, archives::W_9);
        for (size_t k = 0; k < lines.size(); ++k) {
            const long record = archives::document_line_record(n, static_cast<int>(k + 1));
            archives::Fattur f;
            f.line_article = std::to_string(std::get<0>(lines[k]));
            f.line_qty = num(std::get<1>(lines[k]));
            put(archives::Fattur_slot, record, f, archives::W_18);
            archives::Fatdor d;
            d.line_lot = std::get<2>(lines[k]);
            put(archives::Fatdor_slot, record, d, archives::W_19);
        }
    }
    std::vector<std::string> rows(long article, const OpenDocument& open = {}) {
        stock::StockContext context(archive());
        return LOTCON_rows(lot_balances(context, open), article);
    }
};

std::string row(const std::string& lot, const char* produced, const char* unloaded, const char* left) {
    return archives::fit(lot, 15) + "\xB3        \xB3  " + produced + "\xB3  " + unloaded + "\xB3  " + left;
}

TEST_F(LotAllocation, ProducedAndSoldLotShowsWhatIsLeft) {
    production(1, 12, "L24A", 200, 2.5f);
    document(1, "FT", {{12, 50, "L24A"}});
    document(2, "FT", {{12, 30, "L24A"}, {13, 5, "L24A"}});  // the same lot of another article
    counts(2, 1);
    EXPECT_EQ(rows(12), std::vector<std::string>{row("L24A", "   200.00", "    80.00", "   120.00")});
    EXPECT_EQ(rows(13), std::vector<std::string>{row("L24A", "     0.00", "     5.00", "    -5.00")});
    EXPECT_EQ(rows(0).size(), 2u);
}

TEST_F(LotAllocation, EveryTypeCountsAsItMovesStock) {
    archives::Lotti head;
    head.lot_count = num(2);  // the last lot record
    put(archives::Lotti_slot, 1, head, archives::W_30);
    lot_record(2, 7, "A", 100, 0);          // the lot file's own record
    document(1, "DD", {{7, 10, "A"}}, "X");  // invoiced: its invoice counts
    document(2, "FT", {{7, 10, "A"}});
    document(3, "RC", {{7, 4, "A"}});        // given back
    document(4, "NC", {{7, 1, "A"}});
    document(5, "FR", {{7, 20, "A"}});       // a purchase
    document(6, "OC", {{7, 50, "A"}});       // an order moves nothing
    document(7, "FD", {{7, 10, "A"}});       // nor a deferred invoice of delivery notes
    document(8, "SC", {{7, 115, "B"}});      // sold out: not shown
    document(9, "CA", {{7, 115, "B"}});
    counts(9, 0);
    EXPECT_EQ(rows(7), std::vector<std::string>{row("A", "   120.00", "     5.00", "   115.00")});
}

TEST_F(LotAllocation, DocumentOnScreenCountsAsItIsInMemory) {
    production(1, 12, "L1", 40, 2.5f);  // 40 pieces at 2.50 each
    document(1, "FT", {{12, 30, "L1"}});
    counts(1, 1);
    LineTable lines;
    clear_line_table(lines);
    lines[0].fattur.line_article = "12";
    lines[0].fattur.line_qty = num(10);
    lines[0].fatdor.line_lot = "L1";
    OpenDocument open{1, {}, &lines};
    open.type.doc_type = "FT";
    // The stored 30 are replaced by the 10 on screen; a new document adds.
    EXPECT_EQ(rows(12, open), std::vector<std::string>{row("L1", "    40.00", "    10.00", "    30.00")});
    open.record = 2;
    EXPECT_TRUE(rows(12, open).empty());  // 30 stored and 10 on screen: all 40 gone
}

}  // namespace
}  // namespace qira::documents
