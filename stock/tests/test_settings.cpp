#include <gtest/gtest.h>

#include "archives/layouts.h"
#include "stock/context.h"

namespace qira::stock {
namespace {

// The settings the stock routines read, taken from their bytes of the
// settings record: 193 the oil-mill folder, 270 counter sales, 275 pomace,
// 295 the oil-mill link.
TEST(StockSettingsTest, TakesTheirBytesOfTheSettingsRecord) {
    archives::Record record(archives::Param_length);
    record.bytes().assign(archives::Param_length, ' ');
    record.set_text(193, 50, "  C:\\KOVORA\\  ");
    record.set_text(270, 1, "S");
    record.set_text(275, 1, "S");
    record.set_text(295, 1, "S");
    archives::Param param;
    archives::L_7(record, param);
    const StockSettings s = StockSettings::from(param);
    EXPECT_TRUE(s.oil_mill_link);
    EXPECT_EQ(s.oil_mill_folder, "C:\\KOVORA\\");
    EXPECT_TRUE(s.pomace_processing);
    EXPECT_TRUE(s.counter_sales);

    record.set_text(270, 1, "N");
    record.set_text(275, 1, "X");
    record.set_text(295, 1, " ");
    archives::L_7(record, param);
    const StockSettings off = StockSettings::from(param);
    EXPECT_FALSE(off.oil_mill_link);
    EXPECT_FALSE(off.pomace_processing);
    EXPECT_FALSE(off.counter_sales);
}

}  // namespace
}  // namespace qira::stock
