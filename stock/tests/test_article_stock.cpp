#include "stock/article_stock.h"

#include "stock_fixture.h"

namespace qira::stock::testing {
namespace {

class ArticleStockTest : public StockFixture {};

// Loads and unloads of the fixture, worked out by hand:
//  1 oil:    CA +500 load; FT line 100, kit component 80 x 0.75 = 60, production 200 x 0.75 = 150,
//            transfer 300 out: unloads 610
//  2 kit:    production 200 load; FT 80
//  3 glass:  kit component 80, RC -3, production component 200, counter sale 7: unloads 284
//  4 oil:    transfer 300 in, register load 40: loads 340
//  5 stale:  no movement, its old totals cleared
TEST_F(ArticleStockTest, RebuildsEveryArticleFromItsMovements) {
    ArticleStockResult r = ARTICON(*context_, 0);
    EXPECT_EQ(r.error, "");
    struct Expected {
        long article;
        const char* loads;
        const char* unloads;
        float opening;
    };
    for (const Expected& e : {Expected{1, "500", "610", 1000}, Expected{2, "200", "80", 0},
                              Expected{3, "", "284", 500}, Expected{4, "340", "", 0}, Expected{5, "", "", 5}}) {
        SCOPED_TRACE(e.article);
        const Artico a = read_article(e.article);
        EXPECT_EQ(trim(a.art_stock_loaded.text), e.loads);
        EXPECT_EQ(trim(a.art_stock_unloaded.text), e.unloads);
        EXPECT_FLOAT_EQ(a.art_stock_initial.value, e.opening);
    }
    EXPECT_EQ(context_->document_count, 4);
    // The line naming article 99 is noted and no record is made for it.
    ASSERT_EQ(r.stock.notes.size(), 1u);
    EXPECT_EQ(r.stock.notes[0], "Documento 2 riga 3: l'articolo 99 non esiste, movimento saltato");
    archive_->O(6);
    EXPECT_EQ(archive_->file(6).count(), 7);
}

TEST_F(ArticleStockTest, AProductionUnloadsItsBillAsTheProductionProgramDid) {
    // Article 5 is no kit, yet produced from its bill: 0.33 of glass a
    // piece, 3 pieces; the need is rounded up to 1, as it was unloaded.
    component(5, 1, 3, 0.33f);
    Produ p;
    p.prod_article = num(5);
    p.prod_date = "020324";
    p.prod_pieces = num(3);
    put(24, 2, p, W_24);
    counts(4, 2, 1, 2);
    EXPECT_EQ(ARTICON(*context_, 0).error, "");
    EXPECT_EQ(trim(read_article(3).art_stock_unloaded.text), "285");
    EXPECT_EQ(trim(read_article(5).art_stock_loaded.text), "3");
}

TEST_F(ArticleStockTest, ManyLinesAddUpToTheirDecimalsExactly) {
    // A hundred lines of 0.07: summed in single precision they came to
    // 7.000006.
    document(5, "FT", "030324");
    for (int k = 1; k <= 100; ++k) line(5, k, 0.07f, 5);
    counts(5, 1, 1, 2);
    EXPECT_EQ(ARTICON(*context_, 0).error, "");
    EXPECT_EQ(read_article(5).art_stock_unloaded.text, "7         ");
}

TEST_F(ArticleStockTest, ASecondRunGivesTheSameTotalsAndWritesNothing) {
    ARTICON(*context_, 0);
    const std::string before = read_file(file_of(6));
    const ArticleStockResult again = ARTICON(*context_, 0);
    EXPECT_EQ(again.stock.records_written, 0);
    EXPECT_EQ(read_file(file_of(6)), before);
}

TEST_F(ArticleStockTest, OnlyTheTwoTotalsOfTheArticlesThatChangedAreWritten) {
    // Article 2's totals are right already: it splits the changed ones
    // into two stretches, and keeps every byte of its record.
    ARTICON(*context_, 0);
    archive_->O(6);
    archive_->get(6, 2);
    const std::string kept = archive_->buffer(6).bytes();
    for (long n : {1L, 3L, 4L, 5L}) {
        archive_->get(6, n);
        archive_->buffer(6).set_text(90, 20, "7");
        archive_->put(6, n);
    }
    const std::string before = read_file(file_of(6));
    const ArticleStockResult r = ARTICON(*context_, 0);
    EXPECT_EQ(r.stock.records_written, 4);
    const std::string after = read_file(file_of(6));
    ASSERT_EQ(after.size(), before.size());
    constexpr size_t length = 1000;
    for (size_t at = 0; at < after.size(); ++at) {
        if (at % length >= 90 && at % length < 110) continue;
        ASSERT_EQ(after[at], before[at]) << "byte " << at;
    }
    EXPECT_EQ(after.substr(length, length), kept);
    EXPECT_EQ(trim(read_article(1).art_stock_unloaded.text), "610");
    EXPECT_EQ(trim(read_article(5).art_stock_loaded.text), "");
}

TEST_F(ArticleStockTest, ReadsNoDocumentBeyondTheCount) {
    // A document record past the count (a half-saved one) must not count.
    document(5, "FT", "010424");
    line(5, 1, 1000, 4);
    ARTICON(*context_, 0);
    EXPECT_EQ(trim(read_article(4).art_stock_unloaded.text), "");
}

TEST_F(ArticleStockTest, DocumentTypesAndTheNoStockFlag) {
    struct Case {
        const char* type;
        const char* flag;
        const char* loads;
        const char* unloads;
    };
    for (const Case& c : {Case{"FT", "X", "340", ""}, Case{"FT", "", "340", "9"}, Case{"NC", "", "349", ""},
                          Case{"RC", "", "340", "-9"}, Case{"OF", "", "340", ""}}) {
        SCOPED_TRACE(std::string(c.type) + c.flag);
        document(4, c.type, "170324", "", c.flag);
        line(4, 1, 9, 4);
        ARTICON(*context_, 0);
        const Artico a = read_article(4);
        EXPECT_EQ(trim(a.art_stock_loaded.text), c.loads);
        EXPECT_EQ(trim(a.art_stock_unloaded.text), c.unloads);
    }
}

TEST_F(ArticleStockTest, NegativeLineQuantitiesMoveOnlyTheComponents) {
    // A kit line of -4: the kit itself does not move, its components take
    // the product (-4 x 0.75 of the oil, -4 glasses).
    line(2, 1, -4, 2, "L1");
    ARTICON(*context_, 0);
    EXPECT_EQ(trim(read_article(2).art_stock_unloaded.text), "");
    EXPECT_EQ(trim(read_article(1).art_stock_unloaded.text), "547");
    EXPECT_EQ(trim(read_article(3).art_stock_unloaded.text), "200");
}

TEST_F(ArticleStockTest, TransferToTheSameArticleChangesNothing) {
    register_move(1, "X", "200324", 300, 1, 2, 4, 4);
    ARTICON(*context_, 0);
    EXPECT_EQ(trim(read_article(4).art_stock_loaded.text), "40");
    EXPECT_EQ(trim(read_article(1).art_stock_unloaded.text), "310");
}

TEST_F(ArticleStockTest, CounterSalesCountOnlyWhenTheSettingsSaySo) {
    context_->settings.counter_sales = false;
    ARTICON(*context_, 0);
    EXPECT_EQ(trim(read_article(3).art_stock_unloaded.text), "277");
}

TEST_F(ArticleStockTest, EmptyArchiveWritesNothing) {
    fs::current_path(dir_);
    fs::create_directories("empty");
    fs::current_path("empty");
    Archive empty(codes_);
    StockContext context(empty);
    const ArticleStockResult r = ARTICON(context, 0);
    EXPECT_EQ(r.stock.article_count, 0);
    EXPECT_EQ(r.stock.records_written, 0);
    EXPECT_EQ(fs::file_size(empty.name(6)), 0u);
}

TEST_F(ArticleStockTest, AnArticleFileThatCannotBeOpenedIsReportedNotThrown) {
    const std::string name = file_of(6);
    archive_->close_all();
    fs::remove(name);
    fs::create_directory(name);
    const ArticleStockResult r = ARTICON(*context_, 0);
    EXPECT_NE(r.error, "");
    EXPECT_EQ(r.stock.records_written, 0);
}

TEST_F(ArticleStockTest, AnalysisRowsAndPrintedText) {
    const ArticleStock s = compute_article_stock(*context_, 3);
    ASSERT_EQ(s.rows.size(), 5u);
    EXPECT_EQ(s.rows[0], "0000000C|INVENTARIO   |   |        |          |          |");
    EXPECT_EQ(s.rows[1], "2240315S|MOV MAGAZZINO|FT |15/03/24|          |     80.00|");
    EXPECT_EQ(s.rows[2], "2240316C|MOV MAGAZZINO|RC |16/03/24|      3.00|          |");
    EXPECT_EQ(s.rows[3], "2240301S|PRODUZIONE   |   |01/03/24|          |    200.00|");
    EXPECT_EQ(s.rows[4], "2240326S|VENDITA BANCO|   |26/03/24|          |      7.00|");
    // Nothing is written for an analysis.
    EXPECT_EQ(trim(read_article(3).art_stock_unloaded.text), "");

    const std::string text = article_analysis(s, read_article(3));
    const std::string sep = "+-------------+---+--------+----------+----------+----------+\r\n";
    EXPECT_EQ(text,
              "\x1b&a0R\x1b&a0C" "Analisi Articolo    3 VETRO 0.75" + std::string(45, ' ') + "\r\n" + sep +
                  "|Tip Movimento|Doc|Data    |Carico    |Scarico   |Giacenza  |\r\n" + sep +
                  "|INVENTARIO   |   |        |          |          |    500.00|\r\n"
                  "|MOV MAGAZZINO|FT |15/03/24|          |     80.00|    420.00|\r\n"
                  "|MOV MAGAZZINO|RC |16/03/24|      3.00|          |    423.00|\r\n"
                  "|PRODUZIONE   |   |01/03/24|          |    200.00|    223.00|\r\n"
                  "|VENDITA BANCO|   |26/03/24|          |      7.00|    216.00|\r\n" +
                  sep + std::string(28, ' ') + "      3.00     287.00\r\n");
}

TEST_F(ArticleStockTest, AnalysisPrintsToAPdfAndWritesNoRecord) {
    use_fake_programs();
    const std::string articles = read_file(file_of(6));
    const ArticleStockResult r = ARTICON(*context_, 3);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(fs::exists("LASER.PDF"));
    EXPECT_NE(read_file("LASER").find("Analisi Articolo    3 VETRO 0.75"), std::string::npos);
    EXPECT_EQ(read_file(file_of(6)), articles);
}

}  // namespace
}  // namespace qira::stock::testing
