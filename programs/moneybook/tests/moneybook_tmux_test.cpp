// End-to-end: moneybook on a real terminal inside a private tmux server: a
// new movement saved as typed, the count refused below the last movement,
// ESC in the form writing nothing, and the reset deleting the register.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/records.h"
#include "testsupport/tmux.h"

namespace qira::moneybook {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

TEST(MoneyBookTmux, MovementSavedCountGuardedEscapeKeepsResetDeletes) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path bin = fs::path(QIRA_BIN_DIR) / "moneybook";
    ASSERT_TRUE(fs::exists(bin)) << "build the moneybook target first";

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
    ASSERT_TRUE(s.start(120, 50, {bin.string()},
                        {"-c", folder.work().string(), "-e", "QIRA_ROOT=" + folder.root().string()}));
    ASSERT_TRUE(s.shows("C  A  S  S  A")) << s.screen();

    // Movement 1: today's date, one description line, 12.50 in.
    s.keys_one_by_one({"Enter", "Enter"});
    s.type("INCASSO BANCO");
    s.keys_one_by_one({"Enter", "Enter", "Enter", "1", "2", ".", "5", "0", "Enter", "Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(s.shows("Progressivo:     1")) << s.screen();
    std::string bytes = testsupport::read_file(movements);
    ASSERT_EQ(bytes.size(), 300u);
    EXPECT_EQ(bytes.substr(0, 19), "150325INCASSO BANCO");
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

}  // namespace
}  // namespace qira::moneybook
