// The size stock moved by a document's lines: which way each kind of
// document moves it, which lines move nothing, and that a split posts once.
#include "documents/size_stock.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "archives/record.h"

namespace qira::documents {
namespace {

using testing::num;

class SizeStock : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        put_article(4, "S");
        put_article(5, "N");
        for (long a : {4L, 5L}) put_sizes(a, {5, 5, 5});
        clear_line_table(lines_);
    }
    void put_article(long a, const std::string& sizes) {
        archive().O(archives::Artico_slot);
        archives::Artico article;
        article.art_has_sizes = sizes;
        archives::W_6(article, archive().buffer(archives::Artico_slot));
        archive().put(archives::Artico_slot, a);
    }
    void put_sizes(long a, std::initializer_list<float> stock) {
        archive().O(archives::Taglie_slot);
        archives::Taglie t;
        size_t i = 0;
        for (float q : stock) {
            t.size_name[i] = std::string(1, static_cast<char>('A' + i));
            t.size_qty[i++] = num(q);
        }
        archives::W_29(t, archive().buffer(archives::Taglie_slot));
        archive().put(archives::Taglie_slot, a);
    }
    void line(int k, long article, float qty, std::initializer_list<float> split) {
        LineSlot& l = lines_[static_cast<size_t>(k - 1)];
        l.fattur.line_article = std::to_string(article);
        l.fattur.line_qty = num(qty);
        size_t i = 0;
        for (float q : split) l.size_split[i++] = q;
    }
    // The first three sizes' stock as stored, "5,5,5".
    std::string stored(long a) {
        archive().get(archives::Taglie_slot, a);
        archives::Taglie t;
        archives::L_29(archive().buffer(archives::Taglie_slot), t);
        return archives::trim(t.size_qty[0].text) + "," + archives::trim(t.size_qty[1].text) + "," +
               archives::trim(t.size_qty[2].text);
    }
    LineTable lines_;
};

TEST_F(SizeStock, EachTypeMovesTheSizesAsItMovesTheStock) {
    struct Case {
        const char* type;
        const char* stock;  // the first three sizes' stock after the post
    } cases[] = {
        {"FT", "-1,1,5"},  // a sale takes the split off
        {"CA", "11,9,5"},  // a purchase adds it
        {"RC", "11,9,5"},  // a customer's return loads, as its stock does
        {"OF", "5,5,5"},   // an order moves nothing
    };
    for (const Case& c : cases) {
        put_sizes(4, {5, 5, 5});
        line(1, 4, 10, {6, 4});
        post_size_stock(archive(), c.type, lines_);
        EXPECT_EQ(stored(4), c.stock) << c.type;
        EXPECT_EQ(lines_[0].size_split[0], 0) << c.type << ": the split is posted once";
    }
}

TEST_F(SizeStock, OnlyArticlesKeptBySizesAreTouched) {
    const std::string other = stored(5);
    line(1, 5, 3, {0, 3});  // an article not kept by sizes
    line(2, 4, 2, {});      // no split entered
    EXPECT_EQ(post_size_stock(archive(), "FT", lines_), 0);
    EXPECT_EQ(stored(5), other);
    EXPECT_EQ(stored(4), "5,5,5");
}

TEST(SizeSplit, RoomIsWhatTheLineLeavesPlusTheSizesOwn) {
    LineSlot l;
    l.fattur.line_qty = archives::number_field(10);
    l.size_split[0] = 6;
    EXPECT_FLOAT_EQ(unsplit_quantity(l), 4);
    EXPECT_FALSE(size_quantity_fits(l, 1, 5));
    EXPECT_TRUE(size_quantity_fits(l, 1, 4));
    EXPECT_TRUE(size_quantity_fits(l, 0, 10));  // size 1 may take all its own 6 back and the 4 left
    EXPECT_FALSE(size_quantity_fits(l, 1, -1));
    EXPECT_FALSE(split_complete(l));
    l.size_split[1] = 4;
    EXPECT_TRUE(split_complete(l));
    // Decimals add up exactly.
    l.fattur.line_qty = archives::number_field(0.3f);
    l.size_split = {0.1f, 0.2f};
    EXPECT_TRUE(split_complete(l));
}

}  // namespace
}  // namespace qira::documents
