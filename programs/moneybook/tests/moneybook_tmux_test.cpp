// End-to-end: moneybook on a real terminal inside a private tmux server: a
// new movement saved as typed, the count refused below the last movement,
// ESC in the form writing nothing, and the reset deleting the register.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archives/numtext.h"
#include "testsupport/records.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/tmux_walk.h"

namespace qira::moneybook {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

class MoneyBookTmux : public testsupport::ProgramWalk {
protected:
    MoneyBookTmux() : ProgramWalk("moneybook") {}
};

TEST_F(MoneyBookTmux, MovementSavedCountGuardedEscapeKeepsResetDeletes) {
    testsupport::RecordFolder folder("moneybook-tmux", "25");
    folder.write_terminal_001();
    archives::Data data;
    data.work_date = "150325";
    data.release_text = "3.14";
    folder.put(61, 1, data, archives::W_61);
    folder.archive().close_all();
    const fs::path movements = folder.work() / "CASSA25.DAT";
    const fs::path counter = folder.work() / "INDCAS25.DAT";

    TmuxSession s("moneybook", "cash");
    ASSERT_TRUE(start(s, folder, 120, 50));
    ASSERT_TRUE(s.shows("C  A  S  S  A")) << s.screen();

    // Movement 1: its date typed over the proposed one, on its DD/MM/YY and
    // then whole there; one description line, 12.50 in.
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("150325")) << s.screen();
    EXPECT_EQ(s.cells(4, 19, 8), "150325  ") << s.row(4);
    ASSERT_TRUE(testsupport::type_date(s, 4, 19, "310325"));
    EXPECT_EQ(s.cells(4, 17, 10), ": 31/03/25") << s.row(4);
    s.type("INCASSO BANCO");
    s.keys_one_by_one({"Enter", "Enter", "Enter", "1", "2", ".", "5", "0", "Enter", "Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(s.shows("Progressivo:     1")) << s.screen();
    std::string bytes = testsupport::read_file(movements);
    ASSERT_EQ(bytes.size(), 300u);
    EXPECT_EQ(bytes.substr(0, 19), "310325INCASSO BANCO");
    EXPECT_EQ(bytes.substr(156, 10), "12.50     ");
    EXPECT_EQ(testsupport::read_file(counter).substr(0, 1), "1");

    // The count typed below the last movement is refused.
    s.keys_one_by_one({"F1", "BSpace", "0", "Enter"});
    ASSERT_TRUE(s.shows("Non si puo' scendere")) << s.screen();
    s.keys_one_by_one({"Enter"});
    EXPECT_EQ(testsupport::read_file(counter).substr(0, 1), "1");

    // ESC in the form leaves the stored movement as it was.
    s.keys_one_by_one({"1", "Enter", "Enter"});
    s.type("CAMBIATO");
    s.keys_one_by_one({"Enter", "Escape"});
    ASSERT_TRUE(s.shows("Progressivo:     1")) << s.screen();
    EXPECT_EQ(testsupport::read_file(movements), bytes);

    // F8, "SI": both files go and the program ends.
    s.keys_one_by_one({"F8"});
    ASSERT_TRUE(s.shows("VUOI ANNULLARE")) << s.screen();
    s.keys_one_by_one({"BSpace", "BSpace", "S", "I", "Enter"});
    ASSERT_TRUE(testsupport::eventually([&] { return !fs::exists(movements) && !fs::exists(counter); }));
}

// F2: the register of a month as a landscape PDF with its totals.
TEST_F(MoneyBookTmux, RegisterOfTheMonthPrintedWithItsTotals) {
    testsupport::RecordFolder folder("moneybook-register", "25");
    folder.write_terminal_001();
    folder.archive().codes().company = folder.archive().codes().archive = "DAT";
    archives::Data data;
    data.work_date = "150325";
    data.release_text = "3.14";
    folder.put(61, 1, data, archives::W_61);
    for (long k = 1; k <= 3; ++k) {
        archives::Cassa m;
        m.cash_date = k == 1 ? "280225" : k == 2 ? "030325" : "100325";
        m.cash_description[0] = "MOVIMENTO " + std::to_string(k);
        m.cash_in = archives::number_field(100.0f * static_cast<float>(k));
        m.cash_out = archives::number_field(10);
        folder.put(archives::Cassa_slot, k, m, archives::W_45);
    }
    archives::Indcas count;
    count.cash_movement_count = archives::number_field(3);
    folder.put(archives::Indcas_slot, 1, count, archives::W_44);
    folder.archive().close_all();
    const fs::path tools = folder.work().parent_path() / "tools";
    fs::create_directories(tools);
    testsupport::write_file(tools / "xdg-open", "#!/bin/sh\nfor f; do last=\"$f\"; done\ncp \"$last\" VIEWED.PDF\n");
    fs::permissions(tools / "xdg-open", fs::perms::owner_all);

    TmuxSession s("moneybook-register", "cash");
    ASSERT_TRUE(start(s, folder, 120, 50, {"-e", "QIRA_BIN_DIR=" + tools.string()}));
    ASSERT_TRUE(s.shows("C  A  S  S  A")) << s.screen();
    s.keys_one_by_one({"F2"});
    ASSERT_TRUE(s.shows("STAMPA REGISTRO DI CASSA")) << s.screen();
    s.keys_one_by_one({"0", "1", "0", "3", "2", "5", "Enter", "3", "1", "0", "3", "2", "5", "Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(folder.work() / "VIEWED.PDF")) << s.screen();
    ASSERT_TRUE(s.shows("C  A  S  S  A")) << s.screen();
    s.keys_one_by_one({"Escape"});
    if (!testsupport::on_path("pdftotext")) return;
    const std::string text =
        testsupport::run_program({"pdftotext", "-layout", (folder.work() / "VIEWED.PDF").string(), "-"}, true);
    EXPECT_NE(text.find("STAMPA MOVIMENTI CASSA Dal: 01/03/25 Al: 31/03/25"), std::string::npos) << text;
    EXPECT_NE(text.find("MOVIMENTO 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("MOVIMENTO 1"), std::string::npos) << text;  // February: carried over only
    EXPECT_NE(text.find("RIPORTI"), std::string::npos) << text;
    // 100 carried, 200 + 300 in the month; 30 out in all.
    EXPECT_NE(text.find("600.00"), std::string::npos) << text;
    EXPECT_NE(text.find("570.00"), std::string::npos) << text;
    // One landscape page.
    const std::string info = testsupport::run_program({"pdfinfo", (folder.work() / "VIEWED.PDF").string()}, true);
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("841.89 x 595.276"), std::string::npos) << info;
}

}  // namespace
}  // namespace qira::moneybook
