// End-to-end on a real terminal: the page of an invoice shows the due dates
// the save wrote into the schedule (and an instalment changed afterwards as
// it now stands), and an invoice with discounts at two rates shows the sum
// of its rounded VAT summaries as its total, on the screen and on the page.
#include <gtest/gtest.h>

#include <regex>

#include "archives/numtext.h"
#include "framework/pcl.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/tmux_desk.h"
#include "testsupport/tmux.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using desk_testing::num;
using testsupport::TmuxSession;
using namespace desk_testing::typing;

// The text of the terminal's pages once a new LASER PDF is there; the PDF
// removed for the next.
std::string printed(const fs::path& work) {
    const fs::path laser = desk_testing::laser_pdf(work);
    if (laser.empty()) return {};
    const std::string text = desk_testing::pdf_text(laser);
    std::error_code ec;
    fs::remove(laser, ec);
    return text;
}

using DueDatesTmux = desk_testing::DeskWalk;

TEST_F(DueDatesTmux, ThePageShowsTheInstalmentsSavedAndTheTotalOfTheSummaries) {
    if (!testsupport::on_path("pdftotext")) GTEST_SKIP() << "poppler is missing";
    desk_testing::DocdeskFolder folder("due-dates-tmux");
    desk_testing::company_with_documents(folder, 0);
    folder.write_counters(desk_testing::counters(1));
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 500, 40});
    archives::Pagame two;
    two.pay_description = "Bonifico 30/60";
    two.pay_basis = "F";
    two.pay_instalments = num(2);
    two.pay_days[0] = num(30);
    two.pay_days[1] = num(60);
    folder.put(13, 2, two, archives::W_13);
    // Document 1: discounts at two rates, 24.30 at 22 % and 25.65 at 10 %.
    folder.write_document(1, "FT", 101, "150325", 1,
                          {{3, 10, "22", 10, 10, "OLIO IN LATTINA"}, {1, 28.5f, "10", 10, 0, "OLIVE IN SALAMOIA"}});
    desk_testing::write_print_settings(folder, "I", "N");
    folder.close();
    ASSERT_TRUE(framework::pcl_to_pdf("\x1B&a62R\x1B&a5CMODULO\r\n", folder.work() / "FATTURA.PDF").ok);

    TmuxSession s("docdesk", "duedates");
    ASSERT_TRUE(open_desk(s, folder));
    const std::string dialog = "[S/N/P/E/A/X/V/M/F]: ";

    // The discount invoice: Tot on the screen and on the page is 57.87.
    s.keys_one_by_one(chars("1") + enters(1));
    ASSERT_TRUE(s.shows("F2 Stampa Doc")) << s.screen();
    EXPECT_EQ(desk_testing::at(s, 50, 121, 10), "     57.87") << s.screen();
    EXPECT_EQ(desk_testing::at(s, 48, 121, 10), "      7.92") << s.screen();
    s.keys({"F2"});
    ASSERT_TRUE(s.shows(dialog)) << s.screen();
    s.keys_one_by_one({"BSpace", "X", "Enter"});
    const std::string discounts = printed(folder.work());
    EXPECT_TRUE(std::regex_search(discounts, std::regex("24\\.30 22 +5\\.35"))) << discounts;
    EXPECT_TRUE(std::regex_search(discounts, std::regex("25\\.65 10 +2\\.57"))) << discounts;
    EXPECT_NE(discounts.find("57.87"), std::string::npos) << discounts;
    EXPECT_EQ(discounts.find("57.86"), std::string::npos) << discounts;
    ASSERT_TRUE(s.shows(dialog)) << s.screen();
    s.keys_one_by_one(chars("N") + enters(1));
    ASSERT_TRUE(s.shows("F3 Modif Data", dialog)) << s.screen();

    // A new invoice on the two-instalment term: 10 of article 12, 122.00.
    s.keys_one_by_one(enters(1));
    ASSERT_TRUE(s.shows("F2 Stampa Doc")) << s.screen();
    s.keys_one_by_one(enters(3) + chars("160325") + enters(4) + chars("1") + enters(5) + chars("2") + enters(4) +
                      chars("0") + enters(2));
    ASSERT_TRUE(s.shows("Fine Docum")) << s.screen();
    s.keys_one_by_one(chars("10") + enters(1) + chars("12") + enters(10) + std::vector<std::string>{"F9"});
    ASSERT_TRUE(s.shows(dialog)) << s.screen();
    s.keys_one_by_one({"BSpace", "X", "Enter"});
    const std::string saved = printed(folder.work());
    EXPECT_TRUE(std::regex_search(saved, std::regex("Scadenze: \\(15/04/25 +61\\.00\\) \\(15/05/25 +61\\.00\\)")))
        << saved;

    // The second instalment changed in the schedule after the save prints as it stands.
    archives::Archive& a = folder.archive();
    a.O(14);
    a.get(14, 2);
    archives::Datfat datfat;
    archives::L_14(a.buffer(14), datfat);
    const long second = archives::whole(datfat.due_days[1].text);
    ASSERT_GT(second, 0);
    a.set_stem(archives::Scaatt_slot, "SCAATT");
    a.O(archives::Scaatt_slot);
    a.get(archives::Scaatt_slot, second);
    archives::Scaatt inst;
    archives::L_38(a.buffer(archives::Scaatt_slot), inst);
    inst.inst_due_date = "200525";
    inst.inst_amount = num(70);
    archives::W_38(inst, a.buffer(archives::Scaatt_slot));
    a.put(archives::Scaatt_slot, second);
    folder.close();
    ASSERT_TRUE(s.shows(dialog)) << s.screen();
    s.keys_one_by_one({"BSpace", "X", "Enter"});
    const std::string edited = printed(folder.work());
    EXPECT_TRUE(std::regex_search(edited, std::regex("Scadenze: \\(15/04/25 +61\\.00\\) \\(20/05/25 +70\\.00\\)")))
        << edited;
}

}  // namespace
}  // namespace qira::documents
