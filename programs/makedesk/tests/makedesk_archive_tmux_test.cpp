// End-to-end: the archive of productions (F2) through the search tool. A
// production in a production document keeps its registered mark and is not
// deleted; another is emptied in place and keeps the numbers of the rest;
// the production counter is never typed below the last production.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "documents/record_fields.h"
#include "programs/makedesk/tests/mill.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"

namespace qira::makedesk::testing {
namespace {

using testsupport::TmuxSession;
using MakeDeskArchiveTmux = MillWalk;

TEST_F(MakeDeskArchiveTmux, RegisteredKeptDeletionInPlaceCounterNotLowered) {
    Mill mill("qira-makedesk-archive");
    for (long k : {1L, 2L, 3L}) {
        Production p = bottling(10 * k, "1" + std::to_string(k) + "0225", "LOTTO" + std::to_string(k), "1");
        p.registered = k == 1 ? "X" : "";
        mill.store_production(k, p);
    }

    TmuxSession s("makedesk-archive", "arc");
    ASSERT_TRUE(open(mill, s));
    s.keys_one_by_one({"F2"});
    ASSERT_TRUE(s.shows("LOTTO3")) << s.screen();
    const std::string list = testsupport::read_file(mill.work() / "PRODUZ.CSV");
    EXPECT_NE(list.find("\r\n00001,11/02/25,"), std::string::npos) << list;
    s.keys_one_by_one({"Enter"});  // the first row stands selected
    ASSERT_TRUE(s.shows("Modifica Lavorazione n\xc2\xb0:    1")) << s.screen();

    // The registered mark of production 1 does not go back to blank.
    s.keys_one_by_one({"F1", "BSpace", "Enter"});
    ASSERT_TRUE(s.shows("il segno resta")) << s.screen();
    s.keys_one_by_one({"Enter", "Escape"});
    // Nor is it deleted.
    s.keys_one_by_one({"F8"});
    ASSERT_TRUE(s.shows("non si puo' eliminare")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Crea MovMa", "non si puo'")) << s.screen();
    EXPECT_EQ(trim(mill.production(1).prod_registered), "X");

    // Production 2, shown from the list and paged to, is emptied in place.
    s.keys_one_by_one({"F2"});
    ASSERT_TRUE(s.shows("LOTTO3")) << s.screen();
    s.keys_one_by_one({"Enter"});  // the first row stands selected
    ASSERT_TRUE(s.shows("Modifica Lavorazione n\xc2\xb0:    1")) << s.screen();
    s.keys_one_by_one({"PageDown"});
    ASSERT_TRUE(s.shows("Modifica Lavorazione n\xc2\xb0:    2")) << s.screen();
    s.keys_one_by_one({"F8"});
    ASSERT_TRUE(s.shows("VUOI DAVVERO ELIMINARE")) << s.screen();
    s.keys_one_by_one({"BSpace", "BSpace", "S", "I", "Enter"});
    ASSERT_TRUE(s.shows("Produzione 2 eliminata: le altre restano")) << s.screen();
    s.keys_one_by_one({"Enter"});
    EXPECT_EQ(mill.bytes(Produ_slot, 2), std::string(Produ_length, ' '));
    EXPECT_EQ(trim(mill.production(3).prod_lot), "LOTTO3");
    EXPECT_EQ(trim(mill.counters().production_count), "3");

    // F1 on the article: the counter below the last production is refused.
    ASSERT_TRUE(s.shows("Crea MovMa")) << s.screen();
    s.keys_one_by_one({"F1", "BSpace", "BSpace", "2", "Enter"});
    ASSERT_TRUE(s.shows("Non si puo' scendere")) << s.screen();
    s.keys_one_by_one({"Enter"});
    EXPECT_EQ(trim(mill.counters().production_count), "3");
    s.keys_one_by_one({"Escape"});
}

// A production reopened from the archive with only its date and pieces
// changed keeps its own cost and its blank customer and committente.
TEST_F(MakeDeskArchiveTmux, AChangedProductionKeepsItsCostAndBlankParties) {
    Mill mill("qira-makedesk-change");
    mill.store_production(1, bottling(10, "110225", "LOTTO1", "1"));
    Record stored(mill.bytes(Produ_slot, 1));
    documents::set_field(stored, Produ_slot, "prod_unit_cost", "5");  // the cost of one piece when it was made
    documents::blank_fields(stored, Produ_slot, {"prod_principal", "prod_customer"});
    mill.archive().O(Produ_slot);
    mill.archive().buffer(Produ_slot) = stored;
    mill.archive().put(Produ_slot, 1);
    mill.archive().close_all();

    TmuxSession s("makedesk-change", "chg");
    ASSERT_TRUE(open(mill, s));
    s.keys_one_by_one({"F2"});
    ASSERT_TRUE(s.shows("LOTTO1")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Modifica Lavorazione n\xc2\xb0:    1")) << s.screen();
    // The registered mark, the date, tank and lot as they are, the pieces.
    s.keys_one_by_one({"F1", "Enter"});
    // The date is typed over the old one on its DD/MM/YY, then stands whole there.
    ASSERT_TRUE(testsupport::type_date(s, 4, 67, "150225"));
    EXPECT_EQ(s.cells(4, 66, 10), " 15/02/25 ") << s.row(4);
    s.keys_one_by_one({"Enter", "Enter", "BSpace", "BSpace", "2", "0", "Enter"});
    for (int i = 0; i < 250 && trim(mill.production(1).prod_date) != "150225"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const Record saved(mill.bytes(Produ_slot, 1));
    EXPECT_EQ(saved.bytes().substr(11, 10), "5" + std::string(9, ' '));
    EXPECT_EQ(saved.bytes().substr(174, 10), std::string(10, ' '));
    EXPECT_EQ(trim(mill.production(1).prod_date), "150225");
    EXPECT_EQ(trim(mill.production(1).prod_pieces.text), "20");
    s.keys_one_by_one({"Escape"});
}

// Bottles of an oil kind without its 1-litre article in the settings: the
// run says that the production goes to the register as S7 before it is
// written.
TEST_F(MakeDeskArchiveTmux, BottlingWithoutTheOneLitreArticleIsSaid) {
    Mill mill("qira-makedesk-s7");
    mill.setting([](Param& s) { s.par_number_161 = num(""); });
    mill.store_production(1, bottling(100, "110225", "LOTTO1", "1"));

    TmuxSession s("makedesk-s7", "s7");
    ASSERT_TRUE(open(mill, s));
    s.keys_one_by_one({"F3"});
    ASSERT_TRUE(s.shows("CREAZIONE MOVIMENTI DI MAGAZZINO")) << s.screen();
    s.keys_one_by_one({"0", "1", "0", "2", "2", "5", "Enter", "1", "4", "0", "2", "2", "5", "Enter"});
    ASSERT_TRUE(s.shows("manca l'articolo da 1 litro del tipo olio E: la produzione va come S7")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Crea MovMa", "CREAZIONE MOVIMENTI")) << s.screen();
    EXPECT_EQ(trim(mill.get<Datfat>(Datfat_slot, 7, L_14).doc_reason), "S7");
    s.keys_one_by_one({"Escape"});
}

}  // namespace
}  // namespace qira::makedesk::testing
