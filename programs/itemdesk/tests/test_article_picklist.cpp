// The article pick list of the component rows: which articles it offers and
// the number each row gives back.
#include <gtest/gtest.h>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "programs/itemdesk/article_picklist.h"
#include "testsupport/work_folder.h"

namespace qira::itemdesk {
namespace {

// Sets up articles that differ only in what the list looks at: 1 has no stock, 2 is cancelled, 3
// is a gap in the archive, 4 has half a unit, and 5 has stock and the only supplier.
class ArticlePicklist : public ::testing::Test {
protected:
    void SetUp() override {
        // The codes are set before the first archive is opened.
        archive.codes().year = "25";
        archive.codes().company = archive.codes().archive = "001";
        archive.O(archives::Artico_slot);
        archive.set_party_type(2);
        archive.O(archives::Party_slot);
        article(1, "OLIO EVO", 0, 0);
        article(2, "ZZ", 5, 0);  // cancelled
        // 3 never written
        article(4, "SALE", 0.5f, 0);
        article(5, "ACETO", 3, 1);
        archives::Party supplier;
        archives::L_2(archives::Record(std::string(archives::Party_length, ' ')), supplier);
        supplier.party_name = "OLEARIA SUD";
        archives::W_2(supplier, archive.buffer(archives::Party_slot));
        archive.put(archives::Party_slot, 1);
    }
    void article(long k, const std::string& description, float stock, float supplier) {
        archives::Artico a;
        // Loading from a blank record gives every field not set below a blank content. Cost and
        // VAT are the same for all articles.
        archives::L_6(archives::Record(std::string(archives::Artico_length, ' ')), a);
        a.art_description = description;
        a.art_stock_initial = archives::number_field(stock);
        a.art_supplier1 = archives::number_field(supplier);
        a.art_last_cost = archives::number_field_double(10);
        a.art_vat_rate = archives::number_field(22);
        archives::W_6(a, archive.buffer(archives::Artico_slot));
        archive.put(archives::Artico_slot, k);
    }
    // Reduces rows to the article numbers they give back, so the tests compare choices and not
    // texts.
    std::vector<long> numbers(const std::vector<std::string>& rows) {
        std::vector<long> n;
        for (const std::string& r : rows) n.push_back(article_of_row(r));
        return n;
    }

    // Declared before the archive and therefore destroyed after it, so the folder outlasts the
    // open files.
    testsupport::WorkFolder folder{"qira-itemdesk-picklist"};
    archives::Archive archive;
};

// The oil-mill table ends at article 1, so articles 4 and 5 lie beyond it and must be listed on
// their own stock, while article 1 enters with 0 + 2.
TEST_F(ArticlePicklist, CancelledAndEmptyArticlesAreLeftOut) {
    ArticlePickInput input{archive, 6};
    for (int kind : {6, 7, 8, 9}) EXPECT_EQ(numbers(article_pick_rows(input, kind)), (std::vector<long>{1, 4, 5}));
    input.in_stock_only = true;  // stock exactly 0 is left out, 0.5 is not
    EXPECT_EQ(numbers(article_pick_rows(input, 8)), (std::vector<long>{4, 5}));
    const std::vector<float> mill = {0, 2};  // article 1 held at the oil mill
    input.mill_quantities = &mill;
    EXPECT_EQ(numbers(article_pick_rows(input, 8)), (std::vector<long>{1, 4, 5}));
}

// Rows 0 and 2 are articles 1 and 5. The size is asserted first because the rows are then indexed.
// The expected text is split after \xb3, since the digits 22 would otherwise be read as part of
// the escape.
TEST_F(ArticlePicklist, SupplierRowsNameTheSupplierOrShowDots) {
    const std::vector<std::string> rows = article_pick_rows({archive, 5}, 6);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].substr(0, 20), std::string(20, '\xfa'));
    EXPECT_EQ(rows[2].substr(0, 20), "OLEARIA SUD         ");
    // Last cost 10 and with VAT 22: 12.20.
    EXPECT_NE(rows[2].find("     10.00\xb3" "22 \xb3" "     12.20"), std::string::npos) << rows[2];
}

}  // namespace
}  // namespace qira::itemdesk
