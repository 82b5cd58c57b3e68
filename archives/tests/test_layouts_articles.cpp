// Article records: stock, register code and oil category on reading.
#include <gtest/gtest.h>

#include "archives/layouts.h"

using namespace qira::archives;

namespace {

// Gives an all-blank article with the register code at 490 and the stored category at 646, so what
// L_6 derives can come from these two fields alone.
Record article(std::string_view register_code, std::string_view stored_category = " ") {
    Record r(std::string(Artico_length, ' '));
    r.set_text(490, 10, register_code);
    r.set_text(646, 1, stored_category);
    return r;
}

}  // namespace

TEST(ArticleLayouts, NeverWrittenArticleReadsBlankWithStockZero) {
    Artico art;
    L_6(Record(Artico_length), art);
    EXPECT_EQ(art.art_description, std::string(55, ' '));
    EXPECT_EQ(art.art_price6_10[4].text, std::string(12, ' '));
    EXPECT_EQ(art.art_stock, 0);
}

// L_6 computes the stock from the texts at 80, 90 and 100: 10 + 5 - 3 = 12.
TEST(ArticleLayouts, StockIsInitialPlusLoadedMinusUnloaded) {
    Record r = article("");
    r.set_text(80, 10, "10");
    r.set_text(90, 10, "5");
    r.set_text(100, 10, "3");
    Artico art;
    L_6(r, art);
    EXPECT_EQ(art.art_stock, 12);
}

TEST(ArticleLayouts, RegisterCodeIsSplitAndGivesTheOilCategory) {
    // The second letter of the register code picks the category, so "SVP" gives "1". The results
    // run from 1 to 9 without a 7, and S gives the letter itself.
    const std::pair<char, const char*> cases[] = {{'V', "1"}, {'E', "2"}, {'C', "3"}, {'L', "4"}, {'O', "5"},
                                                  {'F', "6"}, {'G', "8"}, {'R', "9"}, {'S', "S"}};
    for (const auto& [kind, category] : cases) {
        Artico art;
        L_6(article(std::string("S") + kind + "P"), art);
        EXPECT_EQ(art.art_oil_category, category) << kind;
        EXPECT_EQ(art.art_register_char[0], "S");
        EXPECT_EQ(art.art_register_char[1], std::string(1, kind));
        EXPECT_EQ(art.art_register_char[2], "P");
    }
}

TEST(ArticleLayouts, UnknownOilKindKeepsTheArticlesOwnCategory) {
    Artico art;
    // The first read leaves "2" in the struct. The second reuses that struct, so a reader that
    // merely skipped the unknown X would still show "2" instead of the stored "7".
    L_6(article("SE"), art);
    ASSERT_EQ(art.art_oil_category, "2");
    L_6(article("SX", "7"), art);  // nothing of the article read before leaks in
    EXPECT_EQ(art.art_oil_category, "7");
}

TEST(ArticleLayouts, SizesRecordNulsReadAsBlanks) {
    Taglie sizes;
    L_29(Record(Taglie_length), sizes);
    EXPECT_EQ(sizes.size_name[19], std::string(5, ' '));
    EXPECT_EQ(sizes.size_qty[19].text, std::string(5, ' '));
    EXPECT_EQ(sizes.size_code[19], std::string(13, ' '));
    EXPECT_EQ(sizes.size_text, std::string(40, ' '));
}
