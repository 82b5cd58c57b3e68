/*
 * Builds small year archives on disk and checks how the lots of earlier years are carried into the
 * current year's lot file. Year writes the input records through the archive layer,
 * carry_over_lots turns them into LOTTI25.001, and lot_record reads single records of that file
 * back for the checks. A year's counts are written on their own, after its productions and
 * documents, and must match them. The last test reaches the same lot file from the screen instead,
 * driven by scripted keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "programs/textdeck/lot_carryover.h"
#include "textdeck_fixture.h"

namespace qira::textdeck::testing {
namespace {

using namespace archives;

// The files of one year of company 001, written field by field.
class Year {
public:
    explicit Year(std::string code) {
        codes_.year = std::move(code);
        codes_.company = codes_.archive = "001";
        // The archive is made from codes_, so year, company and archive must all be set before
        // this.
        archive_ = std::make_unique<Archive>(codes_);
    }
    template <typename Fields, typename Writer>
    void put(int slot, long k, const Fields& f, Writer w) {
        archive_->O(slot);
        // get fills the slot's buffer with record k, the writer encodes f into that same buffer,
        // and put stores it under the same k. The calls must keep this order.
        archive_->get(slot, k);
        w(f, archive_->buffer(slot));
        archive_->put(slot, k);
    }
    void production(long k, std::string lot, long article, std::string date, float qty) {
        Produ p;
        p.prod_article = number_field(static_cast<float>(article));
        p.prod_lot = std::move(lot);
        p.prod_date = std::move(date);
        p.prod_pieces = number_field(qty);
        put(Produ_slot, k, p, W_24);
    }
    void document(long n, std::string type) {
        Tipfat t;
        t.doc_type = std::move(type);
        put(Tipfat_slot, n, t, W_9);
    }
    // One document line is split over two files: quantity and article go to Fattur, the lot to
    // Fatdor. Both halves use the record number from document_line_record(n, k), which is what
    // pairs them.
    void line(long n, int k, float qty, long article, std::string lot) {
        Fattur l;
        l.line_qty = number_field(qty);
        l.line_article = std::to_string(article);
        put(Fattur_slot, document_line_record(n, k), l, W_18);
        Fatdor e;
        e.line_lot = std::move(lot);
        put(Fatdor_slot, document_line_record(n, k), e, W_19);
    }
    void kit(long article, long component) {
        Artico a;
        a.art_has_components = "X";
        put(Artico_slot, article, a, W_6);
        Compo c;
        c.comp_article = number_field(static_cast<float>(component));
        // With 2 components per kit, a line of 10 kits would unload 20 if multiplied and 10 if
        // not, so the test below can tell the two rules apart.
        c.comp_qty = number_field(2);
        // Each article has a block of 15 component records and this is the first of its block: for
        // article 20, 19 * 15 + 1 = 286.
        put(Compo_slot, (article - 1) * 15 + 1, c, W_3);
        Indart index;
        // The count has to cover the higher of the two numbers: kit 20 with component 12 gives 20.
        index.article_count = number_field(static_cast<float>(std::max(article, component)));
        put(Indart_slot, 1, index, W_5);
    }
    void counts(long documents, long productions) {
        Indfat f;
        f.doc_count = std::to_string(documents);
        f.production_count = std::to_string(productions);
        put(Indfat_slot, 1, f, W_11);
    }
    const Codes& codes() const { return codes_; }

private:
    Codes codes_;
    std::unique_ptr<Archive> archive_;
};

// Makes a new Archive for each call, so a check reads what was stored and not the buffer of a Year
// that is still open.
Lotti lot_record(long k) {
    Codes codes;
    codes.year = "25";
    codes.company = codes.archive = "001";
    Archive a(codes);
    a.O(Lotti_slot);
    a.get(Lotti_slot, k);
    Lotti l;
    L_30(a.buffer(Lotti_slot), l);
    return l;
}

TEST_F(TextDeckTest, EarlierYearCodesOldestFirst) {
    EXPECT_EQ(earlier_year_codes("25", 2), (std::vector<std::string>{"23", "24"}));
    EXPECT_EQ(earlier_year_codes("10", 1), (std::vector<std::string>{"09"}));
    // The list stops at 00 and does not wrap round to 99, so asking for three years back from 01
    // gives one code.
    EXPECT_EQ(earlier_year_codes("01", 3), (std::vector<std::string>{"00"}));
}

// Two years of productions of one lot, an invoice, a credit note, a kit
// sold under a lot of its component, a line of a lot nobody produced.
TEST_F(TextDeckTest, LotsCarriedOverByTheStockModulesRule) {
    Year y23("23"), y24("24"), y25("25");
    y23.production(1, "L1", 7, "100123", 100);
    y23.counts(0, 1);
    y24.production(1, "L1", 7, "050224", 50);
    y24.production(2, "K1", 12, "060224", 40);
    y24.document(1, "FT");
    y24.line(1, 1, 30, 7, "L1");
    y24.line(1, 2, 10, 20, "K1");  // the kit 20 holds article 12
    y24.line(1, 3, 5, 7, "ZZ");    // a lot nobody produced
    y24.document(2, "NC");
    // The 99 pieces of the credit note must not reach the unloaded quantity of L1, which stays at
    // the 30 of the invoice.
    y24.line(2, 1, 99, 7, "L1");
    y24.kit(20, 12);
    y24.counts(2, 2);
    // A lot typed by hand this year is replaced by what the earlier years give.
    Lotti typed;
    typed.lot_count = number_field(2);
    y25.put(Lotti_slot, 1, typed, W_30);

    const CarryOver done = carry_over_lots(y25.codes(), earlier_year_codes("25", 2), "1");
    ASSERT_TRUE(done.ok) << done.error;
    // L1 and K1 are the two lots; ZZ has a sale but no production and gets no record.
    EXPECT_EQ(done.lots, 2);
    // Record 1 holds the count, and the count includes that record: lots in records 2 and 3 make
    // it 3.
    EXPECT_EQ(trim(lot_record(1).lot_count.text), "3");
    EXPECT_EQ(trim(lot_record(1).lot_number), "");
    const Lotti l1 = lot_record(2);
    EXPECT_EQ(trim(l1.lot_number), "L1");
    // A lot produced in two years keeps the date of its first production, while its quantities are
    // summed: 100 + 50 = 150.
    EXPECT_EQ(l1.lot_date, "100123");
    EXPECT_EQ(trim_right(l1.lot_qty_produced.text), " 150");
    EXPECT_EQ(trim_right(l1.lot_qty_unloaded.text), " 30");
    const Lotti k1 = lot_record(3);
    EXPECT_EQ(static_cast<long>(k1.lot_article.value), 12);
    EXPECT_FLOAT_EQ(k1.lot_qty_unloaded.value, 10);  // the kit line's quantity, as the stock module counts it
    // No line end: the file keeps its layout.
    const std::string file = read_file("LOTTI25.001");
    ASSERT_EQ(file.size(), 3 * Lotti_length);
    // These are the last two bytes of the second record, where a line end would stand.
    EXPECT_EQ(file.substr(Lotti_length * 2 - 2, 2), "  ");

    // Again: the same file.
    ASSERT_TRUE(carry_over_lots(y25.codes(), earlier_year_codes("25", 2), "1").ok);
    // The quantities are rebuilt from the earlier years, not added to what the file holds;
    // otherwise L1 would now show 300 produced.
    EXPECT_EQ(read_file("LOTTI25.001"), file);
    // One year back: only 2024.
    ASSERT_TRUE(carry_over_lots(y25.codes(), earlier_year_codes("25", 1), "1").ok);
    EXPECT_FLOAT_EQ(lot_record(2).lot_qty_produced.value, 50);
    EXPECT_EQ(lot_record(2).lot_date, "050224");
}

TEST_F(TextDeckTest, ANewLotTypedOnTheScreenRaisesTheCount) {
    menu_request(4, 9);
    // Lot 1 (the count + 1), F3, number, article 0, no date, 80 produced, 5 unloaded.
    console::ScriptedBackend& shown =
        run(testsupport::typed("1") + std::vector<Event>{key(Key::F3)} + testsupport::typed("A7") +
            testsupport::typed("0") + std::vector<Event>{key(Key::Enter)} + testsupport::typed("80") +
            testsupport::typed("5") + std::vector<Event>{key(Key::Esc)});
    EXPECT_TRUE(testsupport::ever_shown(shown, "Numero Lotto       : A7"));
    // The screen's lot 1 lands in record 2, because record 1 is taken by the count, which
    // therefore becomes 2.
    EXPECT_EQ(trim(lot_record(1).lot_count.text), "2");
    EXPECT_EQ(trim(lot_record(2).lot_number), "A7");
    EXPECT_FLOAT_EQ(lot_record(2).lot_qty_produced.value, 80);
    // The stock shown is produced less unloaded: 80 - 5 = 75.
    EXPECT_TRUE(testsupport::ever_shown(shown, "Giacenza           :         75"));
}

}  // namespace
}  // namespace qira::textdeck::testing
