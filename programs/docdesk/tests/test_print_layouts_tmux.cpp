// End-to-end: a stored invoice printed from the real docdesk on a terminal,
// its pages laid over the background form: answer X makes the terminal's
// LASER PDF, answer P its copy under the party's name, and a document of 35
// lines goes on on a second page.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "framework/pcl.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/tmux_desk.h"
#include "testsupport/tmux.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using desk_testing::laser_pdf;
using desk_testing::pdf_text;
using testsupport::TmuxSession;

// Both tests judge a print by the files it leaves in the work folder, so the viewer has to be
// something that saves its input instead of opening a window.
class PrintLayoutsTmux : public desk_testing::DeskWalk {
protected:
    // docdesk on `folder` with the desktop's viewer standing in as a script in
    // the tools it is given, that copies what it is shown to VIEWED.PDF.
    ::testing::AssertionResult open_with_viewer(const TmuxSession& session,
                                                const desk_testing::DocdeskFolder& folder) const {
        const fs::path tools = folder.root() / "tools";
        fs::create_directories(tools);
        // VIEWED.PDF is a relative name: the copy lands in the folder the script is run from, and
        // the tests look for it in the work folder. A later showing overwrites an earlier one.
        testsupport::write_file(tools / "xdg-open", "#!/bin/sh\ncp \"$1\" VIEWED.PDF\n");
        ::chmod((tools / "xdg-open").c_str(), 0755);
        return open_desk(session, folder, {"QIRA_BIN_DIR=" + tools.string()});
    }
};

TEST_F(PrintLayoutsTmux, InvoicePagesOverTheFormAndThePartysCopy) {
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "poppler is missing";
    desk_testing::DocdeskFolder folder("layouts-tmux");
    desk_testing::company_with_documents(folder, 0);
    folder.write_counters(desk_testing::counters(2));
    // Two VAT rates, so that the tax is worked out per rate: 100 at 22 % gives 22.00, 50 at 10 %
    // gives 5.00, and 150 + 27 makes the 177.00 looked for below.
    folder.write_document(1, "FT", 12, "020325", 1, {{1, 100, "22", 0, 0, "OLIO EXTRAVERGINE"}, {1, 50, "10", 0, 0, "TRASPORTO"}});
    std::vector<desk_testing::FixtureLine> many;
    // One line more than the first page takes: RIGA 34 must still be on it and RIGA 35 on the
    // next. Each line has its own number, so the text shows where the break fell.
    for (int k = 1; k <= 35; ++k) many.push_back({1, 1, "22", 0, 0, "RIGA " + std::to_string(k)});
    folder.write_document(2, "FT", 13, "020325", 1, many);
    desk_testing::write_print_settings(folder, "I", "N");
    folder.close();
    // The form carries a text of its own, placed at row 62. Finding it in the printed PDF proves
    // that the form was laid under the invoice.
    ASSERT_TRUE(framework::pcl_to_pdf("\x1B&a62R\x1B&a5CMODULO DI PROVA\r\n", folder.work() / "FATTURA.PDF").ok);

    TmuxSession session("docdesk", "layouts");
    ASSERT_TRUE(open_with_viewer(session, folder));
    ASSERT_TRUE(desk_testing::ask_print(session, "1"));
    session.keys_one_by_one({"BSpace", "X", "Enter"});
    const fs::path laser = laser_pdf(folder.work());
    ASSERT_FALSE(laser.empty()) << session.screen();
    const std::string info = testsupport::run_program({"pdfinfo", laser.string()}, true);
    // The newline in the pattern ends the number, so 10 or 12 pages would not pass as 1.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
    const std::string text = pdf_text(laser);
    for (const char* shown : {"FATTURA", "02/03/2025", "MODULO DI PROVA", "177.00", "OLIO EXTRAVERGINE"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // Taxable amount, rate and tax of one row; the run of blanks before the tax may vary with the
    // layout.
    EXPECT_TRUE(std::regex_search(text, std::regex("100\\.00 22 +22\\.00"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("50\\.00 10 +5\\.00"))) << text;

    // P: the copy under the party's alternative code, shown in the viewer.
    ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ")) << session.screen();
    session.keys_one_by_one({"BSpace", "P", "Enter"});
    ASSERT_TRUE(testsupport::wait_for_file(folder.work() / "VIEWED.PDF")) << session.screen();
    // The name is made of the party's code, the document's type and number, and its year. Both
    // comparisons are byte for byte, so the laser file must stay in place until they are done.
    EXPECT_EQ(testsupport::read_file(folder.work() / "ROSSI_FT_12_2025.PDF"), testsupport::read_file(laser));
    EXPECT_EQ(testsupport::read_file(folder.work() / "VIEWED.PDF"), testsupport::read_file(laser));
    std::error_code ec;
    // Without this the wait for the second document's pages could be met by the first invoice's
    // file.
    fs::remove(laser, ec);

    // The 35-line document: two pages, the break noted on the first.
    session.keys({"Escape"});
    ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();
    ASSERT_TRUE(desk_testing::ask_print(session, "2"));
    session.keys_one_by_one({"BSpace", "X", "Enter"});
    const fs::path long_one = laser_pdf(folder.work());
    ASSERT_FALSE(long_one.empty()) << session.screen();
    const std::string pages = pdf_text(long_one);
    // pdftotext ends a page with a form feed, so the first one marks the page break.
    const std::string first = pages.substr(0, pages.find('\f'));
    EXPECT_NE(first.find("<CONTINUA>"), std::string::npos) << pages;
    EXPECT_NE(first.find("RIGA 34"), std::string::npos);
    const std::string second = pages.substr(pages.find('\f'));
    EXPECT_NE(second.find("RIGA 35"), std::string::npos);
    // The dot does not cross a line end, so the 2 must close the same line that holds the date.
    EXPECT_TRUE(std::regex_search(second, std::regex("02/03/2025.* 2\\n"))) << second;
}

// Here F2 alone leads to the viewer: no dialog answer is typed and no print settings are written.
TEST_F(PrintLayoutsTmux, UnloadingDocumentPrintsTwoVouchersAndEnds) {
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "poppler is missing";
    desk_testing::DocdeskFolder folder("voucher-tmux");
    desk_testing::company_with_documents(folder, 0);
    folder.write_counters(desk_testing::counters(1));
    folder.write_document(1, "SC", 4, "110325", 1, {{2, 5, "4", 0, 0, "ARANCE TAROCCO"}});
    folder.close();

    TmuxSession session("docdesk", "voucher");
    ASSERT_TRUE(open_with_viewer(session, folder));
    session.keys({"1", "Enter"});
    ASSERT_TRUE(session.shows("F2 Stampa Doc")) << session.screen();
    session.keys({"F2"});
    ASSERT_TRUE(testsupport::wait_for_file(folder.work() / "VIEWED.PDF")) << session.screen();
    const fs::path viewed = folder.work() / "VIEWED.PDF";
    const std::string info = testsupport::run_program({"pdfinfo", viewed.string()}, true);
    // A4 on its side, in points: the width comes first, so an upright page would fail.
    EXPECT_NE(info.find("841.89 x 595.27"), std::string::npos) << info;
    const std::string text = pdf_text(viewed);
    for (const char* twice : {"Buono di Consegna N.:", "ARANCE TAROCCO", "TOTALE:"}) {
        int n = 0;
        // Counts the places where the text occurs, going on one character after each hit; one
        // voucher or three would both fail.
        for (size_t at = text.find(twice); at != std::string::npos; at = text.find(twice, at + 1)) ++n;
        EXPECT_EQ(n, 2) << twice << "\n" << text;
    }
    // The program ends (the main menu, when installed, takes over).
    EXPECT_TRUE(testsupport::eventually([&] {
        // Either the pane has died with its program or another command runs in it. The check is
        // repeated because the PDF can appear before the program has ended.
        return session.pane("#{pane_dead}") == "1" || session.pane("#{pane_current_command}") != "docdesk";
    })) << session.screen();
}

}  // namespace
}  // namespace qira::documents
