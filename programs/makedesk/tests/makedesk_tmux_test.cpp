// End-to-end: makedesk on a real terminal inside a private tmux server. A
// production of 100 bottles of 0.75 l from tank 1 with caps, labels and
// capsule film; the warehouse movement run books it once; the tank check at
// exit unloads the tank by its oil. Then two makedesk processes executing at
// once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "archives/counters.h"
#include "programs/makedesk/tests/mill.h"
#include "testsupport/tmux.h"

namespace qira::makedesk::testing {
namespace {

using testsupport::TmuxSession;
using MakeDeskTmux = MillWalk;

std::vector<std::string> typed(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.push_back(c == ' ' ? "Space" : std::string(1, c));
    keys.push_back("Enter");
    return keys;
}

// From the article code up to the confirmation: article 5, no customer, the
// causale proposed ("L"), the work date, no notes, tank 1, the lot built by
// F9, 100 pieces.
void enter_production(const TmuxSession& s) {
    std::vector<std::string> keys = typed("5");
    for (int i = 0; i < 6; ++i) keys.push_back("Enter");  // customer .. note 2
    s.keys_one_by_one(keys, std::chrono::milliseconds(40));
    ASSERT_TRUE(s.shows("Ricerca")) << s.screen();
    s.keys_one_by_one(typed("1"), std::chrono::milliseconds(40));
    ASSERT_TRUE(s.shows("Giacenza Kg:   4000.00")) << s.screen();
    s.keys_one_by_one({"F9"});
    ASSERT_TRUE(s.shows("1.44.25")) << s.screen();
    s.keys_one_by_one({"Enter", "Enter"});  // the tank again, the lot as built
    s.keys_one_by_one(typed("100"), std::chrono::milliseconds(40));
    ASSERT_TRUE(s.shows("ESEGUO LA FASE DI PRODUZIONE")) << s.screen();
}

TEST_F(MakeDeskTmux, ProductionExecutedBookedOnceAndTheTankUnloaded) {
    Mill mill;
    TmuxSession s("makedesk", "one");
    ASSERT_TRUE(open(mill, s));
    enter_production(s);
    // 50 bottles for 100 pieces: a warning, not a stop.
    EXPECT_TRUE(s.shows("Uno o piu'  Articoli  non hanno la necessaria giacenza per")) << s.screen();
    const std::string screen = s.screen();
    EXPECT_NE(screen.find("69.00"), std::string::npos) << screen;  // 0.687 x 100 rounded up
    EXPECT_NE(screen.find("30.00"), std::string::npos) << screen;  // 0.3 x 100: exactly 30
    s.keys_one_by_one({"BSpace", "S", "Enter"});
    ASSERT_TRUE(s.shows("Lavorazione n")) << s.screen();
    ASSERT_TRUE(s.shows("   2")) << s.screen();

    const Produ p = mill.production(1);
    EXPECT_EQ(mill.bytes(Produ_slot, 1).substr(21, 6), "100   ");  // the pieces at 21
    EXPECT_EQ(trim(p.prod_unit_cost.text), "3.148");              // the unit cost at 11
    EXPECT_EQ(trim(p.prod_lot), "1.44.25");
    EXPECT_EQ(trim(p.prod_tank), "1");
    EXPECT_EQ(trim(p.prod_registered), "");
    EXPECT_EQ(trim(p.prod_causale), "L");
    EXPECT_EQ(trim(mill.article(5).art_stock_loaded.text), "100");
    EXPECT_EQ(trim(mill.article(1).art_stock_unloaded.text), "69");
    EXPECT_EQ(trim(mill.article(2).art_stock_unloaded.text), "100");
    EXPECT_EQ(trim(mill.article(7).art_stock_unloaded.text), "30");
    Indfat c = mill.counters();
    EXPECT_EQ(trim(c.production_count), "1");
    EXPECT_EQ(trim(c.last_lot_no.text), "1");
    EXPECT_EQ(trim(c.doc_count), "6");  // no document at once

    // F3: the warehouse movements of February, twice.
    for (int run = 0; run < 2; ++run) {
        s.keys_one_by_one({"F3"});
        ASSERT_TRUE(s.shows("CREAZIONE MOVIMENTI DI MAGAZZINO")) << s.screen();
        s.keys_one_by_one(typed("010225"), std::chrono::milliseconds(40));
        s.keys_one_by_one(typed("140225"), std::chrono::milliseconds(40));
        ASSERT_TRUE(s.shows("Crea MovMa", "CREAZIONE MOVIMENTI")) << s.screen();
    }
    c = mill.counters();
    EXPECT_EQ(trim(c.doc_count), "7");  // one document
    EXPECT_EQ(trim(c.absolute_index.text), "42");
    EXPECT_EQ(trim(mill.production(1).prod_registered), "X");
    EXPECT_EQ(trim(mill.get<Tipfat>(Tipfat_slot, 7, L_9).doc_type), "PR");
    const Fattur oil = mill.get<Fattur>(Fattur_slot, 601, L_18);
    EXPECT_EQ(trim(oil.line_qty.text), "69");
    EXPECT_EQ(trim(oil.line_article), "1");
    const Fattur litres = mill.get<Fattur>(Fattur_slot, 602, L_18);
    EXPECT_EQ(trim(litres.line_qty.text), "75");
    EXPECT_EQ(trim(litres.line_article), "6");
    EXPECT_EQ(trim(mill.get<Fatdor>(Fatdor_slot, 601, L_19).line_tank), "1");
    EXPECT_EQ(trim(mill.get<Fatdor>(Fatdor_slot, 602, L_19).line_lot), "1.44.25");
    EXPECT_EQ(trim(mill.get<Intfat>(Intfat_slot, 7, L_12).doc_linked_number.text), "42");

    // ESC: the tank check of the exit counts the document's oil as the
    // tank's unload.
    s.keys_one_by_one({"Escape"});
    s.wait_for_exit_to_main_menu(std::chrono::seconds(20));
    const Cister t = mill.get<Cister>(Cister_slot, 1, L_82);
    EXPECT_FLOAT_EQ(t.tank_unload_kg.value, 69);
}

TEST_F(MakeDeskTmux, TwoTerminalsExecutingAtOnceTakeTheirOwnNumbersAndLots) {
    Mill mill("qira-makedesk-two");
    mill.setting([](Param& p) { p.par_pr_movements = "S"; });  // documents at once
    // A second terminal's root beside the first.
    const fs::path root2 = mill.root().parent_path() / "root2";
    fs::create_directories(root2 / "C" / "QIRA");
    TmuxSession a("makedesk-a", "a"), b("makedesk-b", "b");
    ASSERT_TRUE(open(mill, a));
    ASSERT_TRUE(open(mill, b, {}, root2));
    enter_production(a);
    enter_production(b);  // both built lot 1.44.25 and show production 1
    // Meanwhile docdesk takes an invoice number.
    set_counter(mill.archive(), Indfat_slot, 1, "last_invoice_no", 13);
    mill.archive().close_all();
    a.keys({"BSpace", "S"});
    b.keys({"BSpace", "S"});
    a.keys({"Enter"});
    b.keys({"Enter"});
    // The terminal that came second is told its lot.
    const bool told = a.shows("assegnato: 2.44.25", {}, std::chrono::seconds(5)) ||
                      b.shows("assegnato: 2.44.25", {}, std::chrono::seconds(5));
    EXPECT_TRUE(told) << a.screen() << b.screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const Indfat c = mill.counters();
    EXPECT_EQ(trim(c.production_count), "2");
    EXPECT_EQ(trim(c.last_lot_no.text), "2");
    EXPECT_EQ(trim(c.doc_count), "8");
    EXPECT_EQ(trim(c.absolute_index.text), "43");
    EXPECT_EQ(trim(c.last_invoice_no), "13");  // docdesk's number survives
    const std::string lot1 = trim(mill.production(1).prod_lot), lot2 = trim(mill.production(2).prod_lot);
    EXPECT_NE(lot1, lot2);
    EXPECT_TRUE((lot1 == "1.44.25" && lot2 == "2.44.25") || (lot1 == "2.44.25" && lot2 == "1.44.25"));
    for (long k : {1L, 2L}) {
        EXPECT_EQ(trim(mill.production(k).prod_registered), "X") << k;
        EXPECT_EQ(trim(mill.get<Tipfat>(Tipfat_slot, 6 + k, L_9).doc_type), "PR") << k;
    }
    EXPECT_EQ(trim(mill.article(5).art_stock_loaded.text), "200");
    EXPECT_EQ(trim(mill.article(1).art_stock_unloaded.text), "138");
}

}  // namespace
}  // namespace qira::makedesk::testing
