// End-to-end: the print dialog of a stored invoice on the real terminal,
// its options walk stored, and the way back to document selection; and
// docdesk installed without its PDF module (lib/qira-pdf.so beside its bin/
// folder), whose print says that the module is missing and leaves no PDF.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/pcl.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/tmux_desk.h"
#include "testsupport/tmux.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using desk_testing::ask_print;
using testsupport::TmuxSession;

using PrintDialogTmux = desk_testing::DeskWalk;
using PrintModuleTmux = desk_testing::DeskWalk;

TEST_F(PrintDialogTmux, StoredInvoiceDialogAndOptionsWalk) {
    desk_testing::DocdeskFolder folder("print-tmux");
    desk_testing::company_with_documents(folder, 1);
    desk_testing::write_print_settings(folder, "B", "N");
    folder.close();

    TmuxSession session("docdesk", "print");
    ASSERT_TRUE(open_desk(session, folder));
    ASSERT_TRUE(ask_print(session, "1"));
    EXPECT_TRUE(session.shows("STAMPA DOCUMENTO"));

    // F1: seven steps to the bank choice, 2, then every field as it is up to the copies.
    std::vector<std::string> walk{"F1"};
    walk.insert(walk.end(), 7, "Enter");
    walk.push_back("2");
    walk.insert(walk.end(), 1 + 14 + 5 + 1, "Enter");
    session.keys_one_by_one(walk);
    ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ")) << session.screen();
    folder.archive().O(archives::Parfat_slot);
    folder.archive().get(archives::Parfat_slot, 1);
    EXPECT_EQ(folder.archive().buffer(archives::Parfat_slot).bytes().substr(184, 1), "2");
    folder.close();

    session.keys({"Escape"});
    ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();
}

// The answer X on the real program: the invoice's pages as this terminal's
// LASER.PDF; then a delivery note asks its carrier and packages, and ESC
// there prints nothing.
TEST_F(PrintDialogTmux, AnswerXMakesTheTerminalsPagesAndTheDeliveryNoteAsksItsCarrier) {
    desk_testing::DocdeskFolder folder("print-tmux-x");
    desk_testing::company_with_documents(folder, 1);
    folder.write_document(2, "DD", 17, "150325", 1, desk_testing::mixed_lines());
    folder.write_counters(desk_testing::counters(2));
    desk_testing::write_print_settings(folder, "B");
    folder.close();
    framework::pcl_to_pdf("\x1b&a1R\x1b&a1Cmodulo", folder.work() / "FATTURA.PDF");

    TmuxSession session("docdesk", "print-x");
    ASSERT_TRUE(open_desk(session, folder));
    ASSERT_TRUE(ask_print(session, "1"));
    session.keys({"X", "Enter"});
    for (int i = 0; i < 100 && !fs::exists(folder.work() / "LASER7.PDF"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(folder.work() / "LASER7.PDF")) << session.screen();
    EXPECT_EQ(testsupport::read_file(folder.work() / "LASER7.PDF").substr(0, 5), "%PDF-");
    EXPECT_FALSE(fs::exists(folder.work() / "LASER.PDF"));
    ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ")) << session.screen();
    session.keys({"Escape"});
    ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();

    fs::remove(folder.work() / "LASER7.PDF");
    ASSERT_TRUE(ask_print(session, "2"));
    session.keys({"X", "Enter"});
    session.keys({"0", "Enter"});
    ASSERT_TRUE(session.shows("Colli: ")) << session.screen();
    session.keys({"Escape"});
    ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ")) << session.screen();
    EXPECT_FALSE(fs::exists(folder.work() / "LASER7.PDF"));
}

// A company that makes e-invoices: after the pages of X the XML question
// stands in its window whole; F9 with an editor that fails says so, and the
// message is gone when the options walk follows.
TEST_F(PrintDialogTmux, XmlQuestionFramedAndAFailedEditorLeavesNoMessage) {
    desk_testing::DocdeskFolder folder("print-tmux-xml");
    desk_testing::company_with_documents(folder, 1);
    archives::Dikta company;
    company.company_name = "Oleificio Demo";
    company.create_xml = "S";
    folder.put(60, 1, company, archives::W_60);
    desk_testing::write_print_settings(folder, "B");
    folder.close();
    framework::pcl_to_pdf("\x1b&a1R\x1b&a1Cmodulo", folder.work() / "FATTURA.PDF");

    TmuxSession session("docdesk", "print-xml");
    ASSERT_TRUE(open_desk(session, folder, {"VISUAL=false"}));
    ASSERT_TRUE(ask_print(session, "1"));
    session.keys({"X", "Enter"});
    ASSERT_TRUE(session.shows("Creo il file XML [S/N]: ")) << session.screen();
    // Its window holds the question alone: nothing of the dialog below it.
    for (int row = 25; row <= 29; ++row)
        EXPECT_EQ(session.cells(row, 53, 39).find_first_of("0123456789"), std::string::npos) << session.screen();
    session.keys({"BSpace", "N", "Enter"});
    ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ", "Creo il file XML")) << session.screen();

    session.keys({"F9"});
    ASSERT_TRUE(session.shows("Editor non avviato")) << session.screen();
    session.keys({"Enter"});
    ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ", "Editor non avviato")) << session.screen();
    session.keys({"F1"});
    ASSERT_TRUE(session.shows("PARAMETRI", "[S/N/P/E/A/X/V/M/F]: ")) << session.screen();
    EXPECT_EQ(session.screen().find("Editor non avviato"), std::string::npos) << session.screen();
    session.keys({"Escape"});
}

// Installed without the PDF module, docdesk starts and works as ever; a
// print says that the module is missing, leaves no PDF and is never
// reported as made.
TEST_F(PrintModuleTmux, WithoutThePdfModuleAPrintSaysSoAndMakesNoPdf) {
    desk_testing::DocdeskFolder folder("print-no-module");
    desk_testing::company_with_documents(folder, 1);
    desk_testing::write_print_settings(folder, "B");
    folder.close();
    // An installation of the program alone: bin/docdesk, no lib/.
    const fs::path installed = folder.root().parent_path() / "installed" / "bin" / "docdesk";
    fs::create_directories(installed.parent_path());
    fs::copy_file(program(), installed);

    TmuxSession session("docdesk", "print-no-module");
    ASSERT_TRUE(open_desk(session, folder, {}, installed));
    ASSERT_TRUE(ask_print(session, "1"));
    session.keys({"X", "Enter"});
    ASSERT_TRUE(session.shows("Modulo PDF non disponibile")) << session.screen();
    EXPECT_TRUE(session.shows("(qira-pdf.so: cannot open")) << session.screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(folder.work() / "LASER7.PDF"));
    EXPECT_FALSE(fs::exists(folder.work() / "LASER.PDF"));
}

}  // namespace
}  // namespace qira::documents
