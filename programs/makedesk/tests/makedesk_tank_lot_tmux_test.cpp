// End-to-end: lots of type 4, the tank's own. With no lot year the lot is
// the oil type and the tank's next progressive, which the execution stores
// in the tank; with a lot year the tank's lot stays the same lot.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "programs/makedesk/tests/mill.h"
#include "testsupport/tmux.h"

namespace qira::makedesk::testing {
namespace {

using testsupport::TmuxSession;
using MakeDeskTankLotTmux = MillWalk;

TEST_F(MakeDeskTankLotTmux, TheTanksProgressiveAdvancesOnlyWithoutALotYear) {
    Mill mill("qira-makedesk-tanklot");
    mill.setting([](Param& s) { s.par_lot_pattern = "4"; });
    Cister t = mill.get<Cister>(Cister_slot, 1, L_82);
    t.tank_lot_number = num("5");
    mill.put(Cister_slot, 1, t, W_82);
    mill.archive().close_all();

    TmuxSession s("makedesk-tanklot", "lot");
    ASSERT_TRUE(open(mill, s));
    const std::vector<std::string> to_tank = {"5", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"};
    s.keys_one_by_one(to_tank, std::chrono::milliseconds(40));
    ASSERT_TRUE(s.shows("Ricerca")) << s.screen();
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("Giacenza Kg:")) << s.screen();
    s.keys_one_by_one({"F9"});
    ASSERT_TRUE(s.shows("OE06")) << s.screen();
    s.keys_one_by_one({"Enter", "1", "0", "Enter"});
    ASSERT_TRUE(s.shows("ESEGUO LA FASE DI PRODUZIONE")) << s.screen();
    s.keys_one_by_one({"BSpace", "S", "Enter"});
    ASSERT_TRUE(s.shows("Lavorazione n\xc2\xb0:    2")) << s.screen();
    EXPECT_EQ(trim(mill.production(1).prod_lot), "OE06");
    EXPECT_EQ(trim(mill.get<Cister>(Cister_slot, 1, L_82).tank_lot_number.text), "6");

    // The tank gets its lot year: its lot no longer advances.
    t = mill.get<Cister>(Cister_slot, 1, L_82);
    t.tank_lot_year = "25";
    mill.put(Cister_slot, 1, t, W_82);
    mill.archive().close_all();
    s.keys_one_by_one(to_tank, std::chrono::milliseconds(40));
    ASSERT_TRUE(s.shows("Ricerca")) << s.screen();
    s.keys_one_by_one({"Enter"});  // tank 1 as before
    ASSERT_TRUE(s.shows("Crea Lotto")) << s.screen();
    s.keys_one_by_one({"F9"});
    ASSERT_TRUE(s.shows("25OE07")) << s.screen();
    s.keys_one_by_one({"Enter", "1", "0", "Enter"});  // the lot; the pieces start from 0 with the article
    ASSERT_TRUE(s.shows("ESEGUO LA FASE DI PRODUZIONE")) << s.screen();
    s.keys_one_by_one({"BSpace", "S", "Enter"});
    ASSERT_TRUE(s.shows("Lavorazione n\xc2\xb0:    3")) << s.screen();
    EXPECT_EQ(trim(mill.production(2).prod_lot), "25OE07");
    EXPECT_EQ(trim(mill.get<Cister>(Cister_slot, 1, L_82).tank_lot_number.text), "6");
    s.keys_one_by_one({"Escape"});
}

}  // namespace
}  // namespace qira::makedesk::testing
