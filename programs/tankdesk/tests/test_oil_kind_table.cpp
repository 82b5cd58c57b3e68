// The automatic choice of the article of each oil kind.
#include "programs/tankdesk/oil_kind_table.h"

#include <gtest/gtest.h>

namespace qira::tankdesk {
namespace {

archives::Artico oil(const std::string& alt, const std::string& cls, const std::string& organic = "",
                     const std::string& cold = "") {
    archives::Artico a;
    a.art_alt_code = alt;
    a.art_oil_category = cls;
    a.art_organic = organic;
    a.art_cold_extracted = cold;
    return a;
}

TEST(OilKindTable, TheLastMatchingArticleOfEachKindIsChosen) {
    const auto chosen = automatic_kind_articles({
        oil("OLIO", "2"),            // 1: extra virgin
        oil("olio", "2"),            // lower case: no match
        oil("OLIO    ", "2"),        // 3: trailing blanks match, and it comes later
        oil("OLIO", "2", "X", "X"),  // 4: extra virgin organic cold-extracted
        oil("OLIO", "1", "", "X"),   // 5: virgin cold-extracted
        oil("VINO", "1"),
    });
    EXPECT_EQ(chosen[1], 3);
    EXPECT_EQ(chosen[6], 4);
    EXPECT_EQ(chosen[13], 5);
    EXPECT_EQ(chosen[2], 0);  // no virgin oil article: the kind keeps its article
    EXPECT_EQ(oil_kind_label(6), "olio extra vergine di oliva bio freddo");
}

}  // namespace
}  // namespace qira::tankdesk
