// End-to-end: tilldesk on a real terminal inside a private tmux server, in a
// working folder made by the test: sales, a price list, a cancelled line
// and the reset of the archive, keyed as a user would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "programs/tilldesk/tests/till_fixture.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"

namespace qira::tilldesk::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::eventually;
using testsupport::read_file;
using testsupport::TmuxSession;

class TilldeskTmux : public testsupport::ProgramWalk {
protected:
    TilldeskTmux() : ProgramWalk("tilldesk") {}
};

TEST_F(TilldeskTmux, SalesPriceListCancelAndResetAsAUserDoesThem) {
    archives::Param settings;
    settings.par_counter_qty_price = "Q";  // the quantity is asked first on a new line
    settings.par_unload_zero_stock = "N";  // no sale beyond the stock
    TillFolder folders("tilldesk-tmux", {{"Olio extravergine 1 l", 10, 22, 50}}, settings);

    TmuxSession session("tilldesk", "till");
    ASSERT_TRUE(start(session, folders, 130, 50));
    ASSERT_TRUE(session.shows("TOTALE SCONTRINO Euro")) << session.screen();
    EXPECT_TRUE(session.shows("Azz Archiv"));
    EXPECT_EQ(session.pane("#{pane_title}"),
              ":: Olvenio W 2025.01a :: 15/03/25   [ Azienda: 001  Frantoio Test ] .tilldesk.");

    // Movement 1: article 1, quantity 1, the amount with VAT as proposed.
    session.keys_one_by_one({"Enter", "1", "Enter", "Enter", "Enter"}, std::chrono::milliseconds(40));
    ASSERT_TRUE(eventually([] { return read_file("MOVBAN25.001").size() == 100; })) << session.screen();
    std::string movements = read_file("MOVBAN25.001");
    EXPECT_EQ(movements.substr(0, 23), std::string("150325") + "1    " + "     " + "1      ");
    EXPECT_EQ(movements.substr(23, 12), std::string(12, ' '));  // the fields the till does not use: blank
    EXPECT_EQ(movements.find('\0'), std::string::npos);
    EXPECT_EQ(movements.substr(35, 10), "12.2      ");
    EXPECT_EQ(movements.substr(98, 2), "\r\n");
    ASSERT_TRUE(eventually([] { return read_file("INDFAT25.001").substr(30, 7) == "1      "; }));
    EXPECT_EQ(unloaded(1), "1         ");
    ASSERT_TRUE(session.shows("      12.20")) << session.screen();
    EXPECT_NE(session.row(47).find("TOTALE SCONTRINO Euro       12.20"), std::string::npos) << session.screen();

    // Movement 2: quantity 3, then F9 and "Listino 1" on the amount.
    session.keys_one_by_one({"Enter", "1", "Enter", "3", "Enter", "F9"}, std::chrono::milliseconds(40));
    ASSERT_TRUE(session.shows("Listino 1 :          12.20")) << session.screen();
    session.keys_one_by_one({"Enter", "Enter"}, std::chrono::milliseconds(40));
    ASSERT_TRUE(eventually([] { return read_file("MOVBAN25.001").size() == 200; })) << session.screen();
    EXPECT_EQ(read_file("MOVBAN25.001").substr(135, 10), "36.6      ");
    EXPECT_EQ(unloaded(1), "4         ");
    ASSERT_TRUE(session.shows("TOTALE SCONTRINO Euro       48.80")) << session.screen();

    // Movement 1 cancelled with article 0 and "S": its piece goes back.
    session.keys_one_by_one({"1", "Enter", "0", "Enter"}, std::chrono::milliseconds(40));
    ASSERT_TRUE(session.shows("CANCELLO IL MOVIMENTO:")) << session.screen();
    session.keys_one_by_one({"S", "Enter"}, std::chrono::milliseconds(40));
    ASSERT_TRUE(eventually([] { return unloaded(1) == "3         "; })) << session.screen();
    movements = read_file("MOVBAN25.001");
    EXPECT_EQ(movements.substr(0, 45), std::string(45, ' '));
    EXPECT_EQ(read_file("INDFAT25.001").substr(30, 7), "2      ");
    ASSERT_TRUE(session.shows("TOTALE SCONTRINO Euro       36.60")) << session.screen();

    // 100 pieces of the 47 left: refused in a framed window that says why,
    // and nothing written.
    session.keys_one_by_one({"Enter", "1", "Enter", "1", "0", "0", "Enter"}, std::chrono::milliseconds(40));
    ASSERT_TRUE(session.shows("GIACENZA")) << session.screen();
    ASSERT_TRUE(session.shows("Quantita' oltre la giacenza")) << session.screen();
    EXPECT_TRUE(session.shows("non e' registrata")) << session.screen();
    session.keys_one_by_one({"Enter"}, std::chrono::milliseconds(40));
    ASSERT_TRUE(session.shows("TOTALE SCONTRINO Euro       36.60", "GIACENZA")) << session.screen();
    EXPECT_EQ(read_file("MOVBAN25.001").size(), 200u);
    EXPECT_EQ(unloaded(1), "3         ");

    // F2 and "SI": the archive gone, the counter empty, the main menu.
    session.keys({"F2"});
    ASSERT_TRUE(session.shows("AZZERAMENTO ARCHIVIO VENDITA AL BANCO")) << session.screen();
    ASSERT_TRUE(session.shows("PROCEDO CON LA CANCELLAZIONE [SI/NO]: NO")) << session.screen();
    session.keys_one_by_one({"S", "I", "Enter"}, std::chrono::milliseconds(40));
    session.wait_for_exit_to_main_menu();
    EXPECT_FALSE(fs::exists("MOVBAN25.001"));
    EXPECT_EQ(read_file("INDFAT25.001").substr(30, 7), std::string(7, ' '));
}

TEST(TilldeskUsage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((fs::path(QIRA_BIN_DIR) / "tilldesk").string(), {"1"});
}

}  // namespace
}  // namespace qira::tilldesk::testing
