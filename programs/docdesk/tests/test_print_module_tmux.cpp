// End-to-end: docdesk installed without its PDF module (lib/qira-pdf.so
// beside its bin/ folder). It starts and works as ever; a print says that
// the module is missing and leaves no PDF, and is never reported as made.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "testsupport/tmux.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

TEST(PrintModuleTmux, WithoutThePdfModuleAPrintSaysSoAndMakesNoPdf) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const fs::path built = fs::path(QIRA_BIN_DIR) / "docdesk";
    ASSERT_TRUE(fs::exists(built)) << "build the docdesk target first: " << built;

    desk_testing::DocdeskFolder folder("print-no-module");
    desk_testing::company_with_documents(folder, 1);
    archives::Parfat settings;
    settings.print_paper = "B";
    settings.print_model = "1";
    settings.print_copies = "1";
    folder.put(archives::Parfat_slot, 1, settings, archives::W_31);
    folder.close();
    // An installation of the program alone: bin/docdesk, no lib/.
    const fs::path installed = folder.root().parent_path() / "installed" / "bin" / "docdesk";
    fs::create_directories(installed.parent_path());
    fs::copy_file(built, installed);

    TmuxSession session("docdesk", "print-no-module");
    ASSERT_TRUE(session.start(132, 52, {installed.string()},
                              {"-c", folder.work().string(), "-e", "QIRA_ROOT=" + folder.root().string()}));
    ASSERT_TRUE(session.shows("Ultimo Doc")) << session.screen();
    session.keys({"1", "Enter"});
    ASSERT_TRUE(session.shows("F2 Stampa Doc")) << session.screen();
    session.keys({"F2"});
    ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ")) << session.screen();
    session.keys({"X", "Enter"});
    ASSERT_TRUE(session.shows("Modulo PDF non disponibile")) << session.screen();
    EXPECT_TRUE(session.shows("(qira-pdf.so: cannot open")) << session.screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(folder.work() / "LASER7.PDF"));
    EXPECT_FALSE(fs::exists(folder.work() / "LASER.PDF"));
}

}  // namespace
}  // namespace qira::documents
