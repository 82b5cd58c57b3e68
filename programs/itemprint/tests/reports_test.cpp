// The article reports built on the fixture's records: what they count, the
// sale rule, the prices, and the rewrites' record-level effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "programs/itemprint/reports.h"
#include "programs/itemprint/rewrites.h"
#include "programs/itemprint/tests/fixture.h"
#include "testsupport/work_folder.h"

namespace qira::itemprint::testing {
namespace {

namespace fs = std::filesystem;

// Puts back the line ends that printed() takes off, so that a failure message shows the report as
// it was laid out and one search can cover all of it. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Returns a pointer into `lines` to the first line that holds `part`, or null if there is none.
// The pointer lives only as long as that vector, so a test that reads the row keeps the printed
// lines in a named variable; a call on a temporary may only be compared with nullptr in the same
// expression.
const std::string* find_line(const std::vector<std::string>& lines, const std::string& part) {
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    return it == lines.end() ? nullptr : &*it;
}

// Gives sale_sign a document that has only a type and a mark: 1 adds the document to the sales, -1
// subtracts it and 0 leaves it out.
TEST(SaleRule, DeliveryNotesAndInvoicesCountOnce) {
    struct Case {
        const char* type;
        const char* mark;
        bool suppliers, with_notes;
        int sign;
    };
    // Without notes an FT counts with or without its mark and the DD gives 0; with notes the DD
    // gives 1 and the FT marked "X" gives 0. A delivery note and its invoice thus add up to one
    // sale either way, 0 + 1 or 1 + 0. With suppliers set, CA counts and FT does not.
    const Case cases[] = {
        {"FT", "", false, false, 1}, {"FT", "X", false, false, 1}, {"FD", "", false, false, 1},
        {"DD", "", false, false, 0}, {"NC", "", false, false, -1}, {"SC", "", false, true, 1},
        {"FT", "X", false, true, 0}, {"FT", "", false, true, 1},   {"FD", "", false, true, 0},
        {"DD", "X", false, true, 1}, {"OC", "", false, false, 0},  {"CA", "", true, false, 1},
        {"FT", "", true, false, 0},
    };
    for (const Case& c : cases) {
        StoredDocument d;
        d.type.doc_type = c.type;
        d.type.invoiced_mark = c.mark;
        EXPECT_EQ(sale_sign(d, c.suppliers, c.with_notes), c.sign) << c.type << c.mark << c.with_notes;
    }
}

// Runs the same month with and without delivery notes and expects equal totals: the 4 pieces come
// from document 4, the marked invoice, in the first pass and from document 3, its note, in the
// second.
TEST(Reports, SoldListTakesDiscountsAndCreditNotesEitherWay) {
    Shop shop("itemprint-sold");
    Books books(shop.archive());
    shop.fill(books);
    for (bool notes : {false, true}) {
        SoldAsk ask;
        ask.from = "010325";
        ask.to = "310325";
        ask.delivery_notes = notes;
        const Report report = sold_list(books, ask);
        const std::vector<std::string> lines = printed(report, 48);
        // The invoice line: 10 x 2.50 less 10% = 22.50, VAT 22% 4.95.
        const std::string* line = find_line(lines, "|10/03/25|");
        ASSERT_NE(line, nullptr) << joined(lines);
        EXPECT_NE(line->find("|        22.50|        27.45|"), std::string::npos) << *line;
        // 10 + 4 (the note or its invoice, once) - 2 returned; 22.50 + 10.00 - 5.00.
        const std::string& totals = lines[lines.size() - 3];
        EXPECT_NE(totals.find("    12.00"), std::string::npos) << totals;
        EXPECT_NE(totals.find("        27.50"), std::string::npos) << totals;
        EXPECT_EQ(lines[lines.size() - 2], "Ultima Pagina.");
        EXPECT_EQ(report.options, "11.11.");
    }
}

// Article 1 is the one below zero: 10 initial + 5 loaded - 20 unloaded = -5. The default question
// sets no condition on the stock, so the first list is the one to check the columns on.
TEST(Reports, StockListFiltersAndPrintsEveryQuantity) {
    Shop shop("itemprint-stock");
    Books books(shop.archive());
    shop.fill(books);
    StockListAsk ask;
    const std::vector<std::string> all = printed(stock_list(books, ask));
    const std::string* olio = find_line(all, "OLIO EXTRA");
    ASSERT_NE(olio, nullptr);
    EXPECT_NE(olio->find("|      10.00 |       5.00 |      20.00 |      -5.00 |"), std::string::npos) << *olio;
    EXPECT_NE(find_line(all, "OLEIFICIO PROVA - STAMPA GIACENZE ARTICOLI ALLA DATA: 15/03/25 * Pag. 1"), nullptr);
    ask.condition = '<';
    const std::vector<std::string> negative = printed(stock_list(books, ask));
    EXPECT_NE(find_line(negative, "OLIO EXTRA"), nullptr);
    EXPECT_EQ(find_line(negative, "ARANCE"), nullptr);
    EXPECT_EQ(find_line(negative, "BOTTIGLIA"), nullptr);  // stock 0 is not below 0
    ask.condition = '=';
    EXPECT_NE(find_line(printed(stock_list(books, ask)), "BOTTIGLIA"), nullptr);
}

// Eight lines a page force the four articles over several pages, so that the breaks themselves can
// be checked.
TEST(Reports, PagesHoldWhatFitsAndRepeatTheirHeadingAfterAFormFeed) {
    Shop shop("itemprint-pages");
    Books books(shop.archive());
    shop.fill(books);
    const std::vector<std::string> lines = printed(stock_list(books, StockListAsk{}), 8);
    // Each page from its form feed: no more lines than the page holds.
    std::vector<std::vector<std::string>> pages(1);
    // A form feed stands at the start of the line that opens the next page, so the split comes
    // before that line is stored. The first page has no form feed, which is why the vector starts
    // with one empty page.
    for (const std::string& l : lines) {
        if (!l.empty() && l[0] == '\f') pages.emplace_back();
        pages.back().push_back(l);
    }
    ASSERT_GE(pages.size(), 3u) << joined(lines);  // at least two pages, then the closing form feed
    EXPECT_EQ(pages.back(), std::vector<std::string>{"\f"});
    // Leaves out the last element, which is the closing form feed and not a page with a heading.
    for (size_t p = 0; p + 1 < pages.size(); ++p) {
        const std::vector<std::string>& page = pages[p];
        // The two set-up lines are not counted in the page length: the first page may hold 8 + 2 =
        // 10 lines here, a later one 8, its form feed being part of the heading line.
        const size_t heading = p == 0 ? 2 : 0;  // the first page also holds the type set-up
        EXPECT_NE(page[heading].find("* Pag. " + std::to_string(p + 1)), std::string::npos) << joined(page);
        EXPECT_LE(page.size(), 8 + heading) << joined(page);
        // The last real page is exempt, since nothing continues after it; with three elements only
        // page 0 must end in the continuation mark.
        if (p + 2 < pages.size()) {
            EXPECT_EQ(page.back(), "<continua...>");
        }
    }
    EXPECT_NE(find_line(lines, "<fine stampa>"), nullptr);
}

TEST(Reports, PriceListOrdersByWholeDescriptionAndAddsVatOnce) {
    Shop shop("itemprint-prices");
    shop.article(5, {.description = "ARANCE BIONDE", .price = 10, .initial = 1, .unit = "PZ", .last_cost = 1});
    Books books(shop.archive());
    shop.fill(books);
    // Set after fill(), which puts the count at 4; with that count the added article 5 would be
    // missing from the five rows expected below.
    books.articles = 5;
    PriceListAsk ask;
    ask.with_vat = true;
    ask.final_price = true;
    const std::vector<std::string> out = printed(price_list(books, ask));
    std::vector<std::string> rows;
    // Picks the article rows by a digit at position 5, which headings and rules lack. The length
    // test comes first, so that the index and the substr from 8, where the description starts,
    // stay inside the line.
    for (const std::string& l : out)
        if (l.size() > 8 && l[0] == '|' && l[5] >= '0' && l[5] <= '9') rows.push_back(l.substr(8, 20));
    ASSERT_EQ(rows.size(), 5u) << joined(out);
    // "ARANCE BIONDE" before "ARANCE CASSETTA": more than five letters decide.
    EXPECT_EQ(rows[0].substr(0, 13), "ARANCE BIONDE");
    EXPECT_EQ(rows[1].substr(0, 15), "ARANCE CASSETTA");
    // 10.00 at 22%: 12.20 in the VAT-inclusive column and in the final one.
    const std::string* arance = find_line(out, "ARANCE CASSETTA");
    // Both VAT options are on, so this catches a second addition: 10.00 x 1.22 = 12.20, while VAT
    // on top of that would give 14.88.
    EXPECT_NE(arance->find("        12.20 |22 |        12.20 |"), std::string::npos) << *arance;
}

// Article 1 is bought twice, 10 at 2.00 and 30 at 3.00. The average is weighted by quantity: 20 /
// 10 = 2.0000 after the first purchase, (20 + 90) / 40 = 2.7500 after the second. The article's
// own initial stock and last cost do not enter into it.
TEST(Reports, AverageCostMovesWithEachPurchase) {
    Shop shop("itemprint-average");
    Books books(shop.archive());
    shop.fill(books);
    const std::string all = joined(printed(average_cost(books, 1, "010125", "311225"), 48));
    EXPECT_NE(all.find("      2.0000|"), std::string::npos) << all;
    EXPECT_NE(all.find("      2.7500|"), std::string::npos) << all;
    EXPECT_NE(all.find("BIANCHI FORNITURE"), std::string::npos);
}

TEST(Reports, ArticleMovementsMoveStockByTheDocumentTypes) {
    Shop shop("itemprint-moves");
    Books books(shop.archive());
    shop.fill(books);
    MovementAsk ask;
    ask.article = 2;
    ask.from = "010125";
    ask.to = "311225";
    const std::vector<std::string> out = printed(article_movements(books, ask), 136);
    const std::string all = joined(out);
    // From the inventory of 100: FT -10, NC +2, DD -4; the invoice marked X
    // and the order move nothing.
    EXPECT_NE(all.find("| FT |ROSSI MARIO"), std::string::npos) << all;
    EXPECT_EQ(all.find("| OC |"), std::string::npos) << all;
    const std::string* note = find_line(out, "| DD |");
    ASSERT_NE(note, nullptr);
    // 100 - 10 + 2 - 4 = 88, so the balance runs in the order of the document records, 1, 2, 3. By
    // date the note of 11 March would come before the credit note of 12 March and show 86.00.
    EXPECT_NE(note->find("     88.00||"), std::string::npos) << *note;
    // The one customer is in zone "NORD", so another zone must empty the list of his invoices.
    ask.zone = "SUD";
    EXPECT_EQ(find_line(printed(article_movements(books, ask), 136), "| FT |"), nullptr);
}

// Builds lot L1 from four sources: the lot record (5), a production (10), last year's goods
// received (3) and this year's (10). The running balance must end at 5 + 10 + 3 + 10 = 28; a
// document taken twice or a year left out changes that figure.
TEST(Reports, LotListStartsFromTheLotRecordAndTakesEachYearsDocumentsOnce) {
    Shop shop("itemprint-lots");
    Archive& a = shop.archive();
    Artico oil;
    // Reads the stored record before changing one field, because the whole record is written back;
    // a fresh one would wipe the description and quantities the fixture gave article 1.
    a.O(Artico_slot);
    a.get(Artico_slot, 1);
    L_6(a.buffer(Artico_slot), oil);
    oil.art_conversion = Num{"1", 1};
    shop.put(Artico_slot, 1, oil, W_6);
    Lotti lots;
    // Record 1 carries the count and the lot itself goes into record 2.
    lots.lot_count = Num{"2", 2};
    shop.put(Lotti_slot, 1, lots, W_30);
    Lotti l1;
    l1.lot_number = "L1";
    l1.lot_article = Num{"1", 1};
    l1.lot_qty_produced = Num{"5", 5};
    shop.put(Lotti_slot, 2, l1, W_30);
    Produ made;
    made.prod_article = Num{"1", 1};
    made.prod_date = "020325";
    made.prod_pieces = Num{"10", 10};
    made.prod_lot = "L1";
    shop.put(Produ_slot, 1, made, W_24);
    // The counters are also read first, so that adding the production count keeps the others, such
    // as the number of documents.
    a.O(Indfat_slot);
    a.get(Indfat_slot, 1);
    Indfat counters;
    L_11(a.buffer(Indfat_slot), counters);
    counters.production_count = "1";
    shop.put(Indfat_slot, 1, counters, W_11);
    Fatdor lot;
    lot.line_lot = "L1";
    // Each document has a block of 100 line records, so the first line of document n is (n - 1) *
    // 100 + 1: 501 for document 6. Document 7 also brings in article 1 but gets no lot, so its 30
    // pieces must stay out of the list.
    shop.put(Fatdor_slot, 5 * 100 + 1, lot, W_19);  // the goods received of 1 March
    // Last year's goods received, in last year's files.
    a.close_all();
    // The year code selects the files, so they are closed before each change of it. The sale, its
    // lot and its counter below go to year 24; the code must be back at 25 before fill() opens the
    // files for the report.
    a.codes().year = "24";
    shop.sale(1, "CA", "", "101224", 9, 1, 3, 2, 0);
    shop.put(Fatdor_slot, 1, lot, W_19);
    Indfat last_year;
    last_year.doc_count = "1";
    shop.put(Indfat_slot, 1, last_year, W_11);
    a.close_all();
    a.codes().year = "25";
    Books books(a);
    shop.fill(books);

    LotAsk ask;
    ask.lot = "L1";
    // The period starts in December, so the list has to reach into the files of both years.
    ask.from = "011224";
    ask.to = "150325";
    const std::vector<std::string> lines = lot_list(books, ask);
    ASSERT_EQ(lines.size(), 7u) << joined(lines);
    EXPECT_EQ(lines[0], "V!7!");
    EXPECT_EQ(lines[2], "Articolo,Lotto,Data Documento,Tipo,Numero,Kg   ,Litri,Carico,Scarico,Giacenza");
    // 5 from the lot record, then the production, then each year's CA once.
    EXPECT_EQ(lines[4], "   1 OLIO EXTRA VERGINE 1L,L1,02/03/25,PR,   1,    9.16,   10.00,   10,     0,   15");
    EXPECT_NE(lines[5].find(",10/12/24,CA,   9,"), std::string::npos) << lines[5];
    EXPECT_NE(lines[6].find(",01/03/25,CA,   1,"), std::string::npos) << lines[6];
    EXPECT_EQ(lines[6].substr(lines[6].size() - 5), "   28");
    // The list takes rows from both years through this one archive, so it must leave the year code
    // as it found it; otherwise later reads would go to last year's files.
    EXPECT_EQ(a.codes().year, "25");
}

// A comma inside a field would shift the columns after it. The text's comma therefore becomes a
// full stop and the price has no thousands separator; 16 commas mean 17 columns in the heading and
// in each article's line.
TEST(Reports, ArticleCsvKeepsItsColumnsWhateverTheText) {
    Shop shop("itemprint-csv");
    shop.article(2, {.description = "ARANCE, CASSETTA DA 10", .price = 12345.5, .initial = 100, .unloaded = 30, .unit = "PZ",
                     .last_cost = 1.5, .category = 2});
    Books books(shop.archive());
    shop.fill(books);
    const std::vector<std::string> lines = article_csv(books);
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& l : lines) EXPECT_EQ(std::count(l.begin(), l.end(), ','), 16) << l;
    EXPECT_NE(lines[2].find("ARANCE. CASSETTA DA 10"), std::string::npos);
    EXPECT_NE(lines[2].find(",    12345.50,"), std::string::npos) << lines[2];
}

// Valued at the last cost, not the price: 20083 x 3.00 = 60,249.00. The row must be as long as the
// heading, since a quantity too wide for its column would push the later ones to the right.
TEST(Reports, InventoryPrintsTensOfThousandsOfUnitsInTheirColumn) {
    Shop shop("itemprint-inventory");
    shop.article(2, {.description = "OLIO SFUSO", .price = 5, .vat = 4, .initial = 20083, .unit = "PZ", .last_cost = 3,
                     .category = 2});  // an oil mill's kilograms
    Books books(shop.archive());
    shop.fill(books);
    const std::vector<std::string> lines = printed(inventory_print(books, CategoryFilter{}, 1));
    const std::string* oil = find_line(lines, "OLIO SFUSO");
    ASSERT_NE(oil, nullptr) << joined(lines);
    EXPECT_NE(oil->find("|        3.00| 20083 |         60,249.00|"), std::string::npos) << *oil;
    const std::string* heading = find_line(lines, "|Cod. Alternat|");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(oil->size(), heading->size());
}

TEST(Reports, CategoryGridGoesCompressedThenLandscapeNeverWrapped) {
    Shop shop("itemprint-grid");
    Books books(shop.archive());
    shop.fill(books);
    // One count for each layout: 3 categories need 24 + 30 = 54 columns and stay at pitch 10, 8
    // need 104 and go to pitch 17, 14 need 164 and also change the options, as they exceed 136.
    for (long categories : {3L, 8L, 14L}) {
        books.categories = categories;
        const Report out = coefficient_list(books, CoefficientList::by_category, "010325", "310325");
        const size_t width = 24 + 10 * static_cast<size_t>(categories);
        EXPECT_EQ(out.pitch, width > 80 ? "17" : "10");
        EXPECT_EQ(out.options, width > 136 ? "11.11." : "11.1.1");
        EXPECT_GE(out.width, width);
    }
}

// Article 1 has 10 + 5 - 20 = -5. Mode 2 brings it to zero through the unloaded quantity alone,
// which becomes 10 + 5 = 15.
TEST(Rewrites, ModeTwoSetsUnloadedAndLeavesTheRestOfTheRecord) {
    Shop shop("itemprint-zero");
    Books books(shop.archive());
    shop.fill(books);
    const std::string before = testsupport::read_file(shop.work() / "ARTICO25.DAT").substr(0, 1000);
    const std::vector<long> negative = negative_stock(books);
    ASSERT_EQ(negative, std::vector<long>{1});
    const RewriteResult r = zero_negative_stock(books, negative, 2);
    EXPECT_EQ(r.changed, 1);
    EXPECT_TRUE(r.error.empty());
    // Closed first, so that the file read from disk holds what was written.
    shop.archive().close_all();
    const std::string after = testsupport::read_file(shop.work() / "ARTICO25.DAT").substr(0, 1000);
    // The unloaded quantity is the ten bytes from offset 100, left-justified and filled with
    // blanks. The bytes on both sides are compared with the earlier copy to show that the rewrite
    // touches no other field.
    EXPECT_EQ(after.substr(100, 10), "15        ");
    EXPECT_EQ(after.substr(0, 100), before.substr(0, 100));
    EXPECT_EQ(after.substr(110), before.substr(110));
}

TEST(Rewrites, DeletionKeepsArticlesInUseAndBacksUp) {
    Shop shop("itemprint-delete");
    Books books(shop.archive());
    shop.fill(books);
    const DeletionPlan plan = deletion_plan(books);
    // 1 has stock -5 but is bought on goods-received notes only: deleted;
    // 3 (stock 0) too; 4 is 3's component: kept; 2 is on an order and in stock.
    EXPECT_EQ(plan.deleted, (std::vector<long>{1, 3}));
    // Article 4 stays although its kit, article 3, is itself in the list to delete: the component
    // row is enough to hold it.
    EXPECT_EQ(plan.in_use, std::vector<long>{4});
    // An empty result means that the copy succeeded. The test stops here if it failed, before any
    // record is overwritten.
    ASSERT_TRUE(back_up(shop.archive(), Artico_slot).empty());
    EXPECT_TRUE(fs::exists(shop.work() / "ARTICO25.DAT.BAK"));
    const RewriteResult r = delete_articles(books, plan.deleted);
    EXPECT_EQ(r.changed, 2);
    // A deleted article keeps its record, with "ZZ" in the description and the second alternative
    // code, so the numbers of the articles after it do not move.
    const Article gone = read_article(shop.archive(), 3);
    EXPECT_EQ(trim(gone.description()), "ZZ");
    EXPECT_EQ(trim(gone.fields.art_alt_code2), "ZZ");
    EXPECT_EQ(trim(read_article(shop.archive(), 4).description()), "BOTTIGLIA VUOTA");
}

TEST(Rewrites, PricesRoundToTheSettingsDecimalsAndOnlyChangedOnesAreWritten) {
    Shop shop("itemprint-round");
    Books books(shop.archive());
    shop.fill(books);
    EXPECT_EQ(unrounded_prices(books), std::vector<long>{1});  // 10.125
    // The same 10.125 fits in four decimals, so nothing is left to round; the setting goes back to
    // two before the rewrite.
    books.four_decimal_prices = true;
    EXPECT_TRUE(unrounded_prices(books).empty());
    books.four_decimal_prices = false;
    const RewriteResult r = round_price_lists(books, unrounded_prices(books));
    EXPECT_EQ(r.changed, 1);
    // 10.125 is exact in binary, a true tie between 10.12 and 10.13, so it shows which way halves
    // go.
    EXPECT_DOUBLE_EQ(read_article(shop.archive(), 1).prices[0], 10.12);  // half to even
}

// The fixture has two component rows: row 2 holds text but no article and must go, row 31 names
// article 4 and must stay. The last check proves the second half: article 3 still has its
// component.
TEST(Rewrites, ComponentCheckClearsOnlyRowsWithoutAnArticle) {
    Shop shop("itemprint-compo");
    Books books(shop.archive());
    shop.fill(books);
    const std::vector<long> rows = stale_component_rows(books);
    ASSERT_EQ(rows, std::vector<long>{2});
    EXPECT_EQ(clear_component_rows(books, rows).changed, 1);
    EXPECT_TRUE(stale_component_rows(books).empty());
    EXPECT_TRUE(read_article(shop.archive(), 3).has_components);
}

}  // namespace
}  // namespace qira::itemprint::testing
