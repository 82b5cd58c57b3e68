#include "stock/lot_list.h"

#include "framework/screen_state.h"
#include "platform/console/scripted_backend.h"
#include "stock_fixture.h"

namespace qira::stock::testing {
namespace {

class LotListTest : public StockFixture {};

const std::string bar = "\xB3";

// Article 2: lot L0 from the lot file, all gone (10 / 10); lot L1 produced
// 200 on 01/03/24 and 80 sold on the invoice.
TEST_F(LotListTest, ProducedUnloadedAndRemaining) {
    const LotTable t = lot_table(*context_, 2);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(trim(t.rows[1].lot), "L1");
    EXPECT_FLOAT_EQ(t.rows[1].produced, 200);
    EXPECT_FLOAT_EQ(t.rows[1].unloaded, 80);
    EXPECT_EQ(XLOT10_rows(t), (std::vector<std::string>{
                                  "~",
                                  "L1             " + bar + "01/03/24" + bar + "     200  " + bar + "      80  " +
                                      bar + "     120",
                              }));
}

TEST_F(LotListTest, ReceiptsReturnsAndKitComponents) {
    // Article 3 (glass, a component of the kit 2): a receipt of a lot of
    // its own, a customer return as that lot's first movement, and a sale
    // of the kit under the kit's lot.
    document(1, "CA", "050324");
    line(1, 1, 40, 3, "V1");
    document(3, "RC", "160324");
    line(3, 1, 3, 3, "V2");
    document(4, "OF", "170324");
    line(4, 1, 99, 3, "V1");  // an order moves no lot
    const LotTable t = lot_table(*context_, 3);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(trim(t.rows[0].lot), "V1");
    EXPECT_EQ(t.rows[0].date, "");
    EXPECT_FLOAT_EQ(t.rows[0].produced, 40);
    EXPECT_FLOAT_EQ(t.rows[0].unloaded, 0);
    EXPECT_EQ(trim(t.rows[1].lot), "L1");  // the kit's sale line: its full quantity
    EXPECT_FLOAT_EQ(t.rows[1].unloaded, 80);
    EXPECT_EQ(trim(t.rows[2].lot), "V2");
    EXPECT_FLOAT_EQ(t.rows[2].unloaded, -3);
    EXPECT_EQ(XLOT10_rows(t)[0], "V1             " + bar + "        " + bar + "      40  " + bar + "       0  " +
                                     bar + "      40");
}

TEST_F(LotListTest, AnArticleWithNoLotLeavesTheChoiceAsItWas) {
    console::Console console(std::make_unique<console::ScriptedBackend>());
    framework::ScreenState screen(console);
    context_->screen = &screen;
    int choice = 7;
    EXPECT_TRUE(LLOTTI(*context_, 4, choice).rows.empty());
    EXPECT_EQ(choice, 7);
}

TEST_F(LotListTest, ChoosingARowGivesItsIndexAndEscGivesMinusOne) {
    using console::Event;
    using console::Key;
    struct Case {
        std::vector<Event> keys;
        int choice;
    };
    for (const Case& c : {Case{{Event::key_event(Key::Enter)}, 1},
                          Case{{Event::key_event(Key::Down), Event::key_event(Key::Enter)}, 2},
                          Case{{Event::key_event(Key::Esc)}, -1}}) {
        console::Console console(std::make_unique<console::ScriptedBackend>(c.keys, 50, 130));
        framework::ScreenState screen(console);
        context_->screen = &screen;
        int choice = 0;
        LLOTTI(*context_, 2, choice);
        EXPECT_EQ(choice, c.choice);
    }
}

}  // namespace
}  // namespace qira::stock::testing
