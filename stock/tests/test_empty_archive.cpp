// Every routine on a working folder with no data at all: nothing breaks,
// no record is made, and the files they write say that there is nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "stock/article_stock.h"
#include "stock/lot_list.h"
#include "stock/oil_kinds.h"
#include "stock/tank_check.h"
#include "stock/tank_marks.h"
#include "stock_fixture.h"
#include "testsupport/work_folder.h"

namespace qira::stock::testing {
namespace {

class EmptyArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("qira-stock-empty");
        codes_.year = "24";
        codes_.company = "001";
        codes_.archive = "001";
    }
    void TearDown() override { folder_.reset(); }
    std::optional<testsupport::WorkFolder> folder_;
    Codes codes_;
};

TEST_F(EmptyArchiveTest, EveryRoutineRunsAndWritesNoRecord) {
    Archive archive(codes_);
    StockContext context(archive);
    context.settings.oil_mill_link = true;
    context.settings.oil_mill_folder = "C:\\KOVORA\\";

    EXPECT_EQ(ARTICON(context, 0).error, "");
    const TankCheckResult tanks = LCIST(context, 1, 0);
    EXPECT_EQ(tanks.error, "");
    EXPECT_EQ(tanks.check.tank_count(), 0);
    int choice = 3;
    EXPECT_TRUE(LLOTTI(context, 1, choice).rows.empty());
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(LEGFRA(context).error, "");
    EXPECT_EQ(CON_CIS(context, 1, "2", "", ""), 0);

    for (int slot : {6, 82}) {
        archive.O(slot);
        EXPECT_EQ(archive.file(slot).count(), 0) << slot;
    }
    EXPECT_EQ(read_file("CISTQ"), "");
    const std::string list = read_file("CISTERNE.CSV");
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2);  // header and format line only
    EXPECT_EQ(read_file("QTART").size(), 30u * 19u);
}

}  // namespace
}  // namespace qira::stock::testing
