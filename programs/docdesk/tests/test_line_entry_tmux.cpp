// End-to-end: lines of a new invoice typed into docdesk on a real terminal
// inside a private tmux server, as a user types them: amount and VAT of a
// discounted line, a quantity in packs, the exemption natures, an article
// found through the real search tool; then a stored document of 100 lines
// opened with F1, where an insert is refused. No data file changes.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "archives/record.h"
#include "platform/console/console.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"
#include "programs/docdesk/tests/tmux_desk.h"
#include "testsupport/stray_nuls.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using testsupport::folder_files;
using testsupport::TmuxSession;
using desk_testing::at;

using DocdeskLinesTmux = desk_testing::DeskWalk;

TEST_F(DocdeskLinesTmux, LinesTypedOnARealTerminal) {
    ASSERT_TRUE(fs::exists(fs::path(QIRA_BIN_DIR) / "RERAZ")) << "build the RERAZ target first";

    desk_testing::DocdeskFolder folder("docdesk-lines-tmux");
    desk_testing::company_with_documents(folder, 1);
    folder.write_counts(12, 5, 2, 13, 3);
    for (long k = 1; k <= 10; ++k) folder.write_article(k, {"Zucca " + std::to_string(k), 1});
    folder.write_article(11, {"Caff\x8a tostato", 1});  // a letter of the code page: the tool shows it
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    folder.write_article(13, {"Aceto di vino", 2, 22, 0, 100});
    std::vector<desk_testing::FixtureLine> full;
    for (int k = 1; k <= 100; ++k) full.push_back({1, static_cast<float>(k), "10", 0, 0, "", "13"});
    folder.write_document(1, "FT", 101, "150325", 1, full);
    folder.close();
    const auto before = folder_files(folder.work());

    TmuxSession session("docdesklines", "desk");
    ASSERT_TRUE(open_desk(session, folder));

    // A new invoice for customer 1, through the header to its lines.
    ASSERT_TRUE(desk_testing::new_invoice(session));

    // Three of article 12 at its list price 10.00, discounts 10 and 10.
    session.keys_one_by_one({"3", "Enter", "1", "2", "Enter"});
    ASSERT_TRUE(session.shows("Olio extravergine")) << session.screen();
    // The description typed in its window on the first row: the heading stays.
    EXPECT_NE(session.row(21).find("Descrizione"), std::string::npos) << session.screen();
    session.keys_one_by_one({"Enter", "Enter", "Enter", "1", "0", "Enter", "1", "0", "Enter", "Enter", "Enter",
                             "Enter", "Enter"});
    ASSERT_TRUE(session.shows("24.30")) << session.screen();
    EXPECT_EQ(at(session, 22, 106, 10), "     24.30") << session.row(22);
    EXPECT_EQ(at(session, 22, 117, 3), "22 ") << session.row(22);

    // "*12": twelve packs of six; VAT "N8" is refused, "N22" asks its reference.
    session.keys_one_by_one({"*", "1", "2", "Enter", "1", "2", "Enter"});
    ASSERT_TRUE(session.shows("72.00")) << session.screen();
    EXPECT_EQ(at(session, 23, 1, 9), "    72.00") << session.row(23);
    session.keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "N", "8", "Enter"});
    EXPECT_EQ(at(session, 23, 117, 2), "22") << session.row(23);  // the field open again with the rate
    session.keys_one_by_one({"N", "2", "2", "Enter", "A", "r", "t", ".", " ", "7", "Enter"});
    ASSERT_TRUE(session.shows("Art. 7")) << session.screen();
    EXPECT_EQ(at(session, 23, 117, 3), "N22") << session.row(23);
    EXPECT_EQ(at(session, 15, 95, 6), "Art. 7") << session.row(15);
    session.keys_one_by_one({"Enter", "Enter"});

    // F8 in the article field: the article list of the terminal, the search
    // tool on it, the first row (by description) chosen.
    session.keys_one_by_one({"1", "Enter", "F8"});
    ASSERT_TRUE(session.shows("Lista_Articoli")) << session.screen();
    EXPECT_TRUE(session.shows("Caff\xc3\xa8 tostato")) << session.screen();
    const std::string list = testsupport::read_file(folder.work() / "ARTICOLI7.CSV");
    EXPECT_EQ(list.substr(0, list.find("\r\n")),
              "Descrizione,Codice Alternativo,Codice Alterativo 2,Scorta Min,Prezzo,Esistenza,Codice");
    session.keys_one_by_one({"Enter"});  // the first row stands selected
    ASSERT_TRUE(session.shows("Aceto di vino")) << session.screen();
    EXPECT_EQ(at(session, 24, 11, 5), "   13") << session.row(24);
    EXPECT_FALSE(fs::exists(folder.work() / "SELEZ7"));

    // ESC drops the new document: back to the selection.
    session.keys_one_by_one({"Escape"});
    ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();

    // Document 1 and its 100 lines: F1 on its type opens them; F3 on line 5
    // is refused, and line 100 is still the last of page 4.
    session.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(session.shows("Righe Doc")) << session.screen();
    session.keys_one_by_one({"F1"});
    ASSERT_TRUE(session.shows("Fine Docum")) << session.screen();
    session.keys_one_by_one({"+", "+", "+", "+", "F3"});
    EXPECT_EQ(at(session, 26, 84, 12), "        5.00") << session.row(26);
    EXPECT_EQ(at(session, 27, 84, 12), "        6.00") << session.row(27);
    session.keys_one_by_one(std::vector<std::string>(95, "+"), std::chrono::milliseconds(20));
    ASSERT_TRUE(session.shows("25 /  100")) << session.screen();
    EXPECT_EQ(at(session, 19, 10, 1), "4") << session.row(19);
    EXPECT_EQ(at(session, 46, 84, 12), "      100.00") << session.row(46);
    session.keys_one_by_one({"Escape"});
    ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();

    desk_testing::expect_nothing_written(before, folder_files(folder.work()), {"ARTICOLI7.CSV"});
}

TEST_F(DocdeskLinesTmux, InvoiceSavedWithF9AndShownAgainAfterARestart) {
    desk_testing::DocdeskFolder folder("docdesk-save-tmux");
    desk_testing::company_with_documents(folder, 1);
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    folder.write_article(13, {"Olive verdi", 4, 10, 0, 100});
    folder.close();
    {
        TmuxSession session("docdesksave", "desk");
        ASSERT_TRUE(open_desk(session, folder));
        ASSERT_TRUE(desk_testing::new_invoice(session));
        // 10 x 10.00 at 22 % and 12.5 x 4.00 at 10 %, then F9.
        std::vector<std::string> keys{"1", "0", "Enter", "1", "2", "Enter"};
        keys.insert(keys.end(), 9, "Enter");
        for (const char* k : {"1", "2", ".", "5", "Enter", "1", "3", "Enter"}) keys.push_back(k);
        keys.insert(keys.end(), 9, "Enter");
        keys.push_back("F9");
        session.keys_one_by_one(keys);
        ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ")) << session.screen();
        EXPECT_EQ(at(session, 47, 121, 10), "    150.00") << session.row(47);
        EXPECT_EQ(at(session, 48, 121, 10), "     27.00") << session.row(48);
        EXPECT_EQ(at(session, 50, 121, 10), "    177.00") << session.row(50);
        session.keys_one_by_one({"Enter"});
        ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();
    }
    archives::Archive& archive = folder.archive();
    archive.O(11);
    archive.get(11, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(11), counters);
    EXPECT_EQ(archives::trim(counters.doc_count), "2");
    EXPECT_EQ(archives::trim(counters.last_invoice_no), "42");
    archive.set_party_type(1);
    archive.O(2);
    archive.get(2, 1);
    archives::Party party;
    archives::L_2(archive.buffer(2), party);
    // Over what the earlier invoice posted.
    EXPECT_NEAR(party.party_turnover1.value, folder.to_pay(1) + 177, 1e-6);
    archive.O(6);
    for (const auto& [code, qty] : {std::pair{12L, 10.0f}, std::pair{13L, 12.5f}}) {
        archive.get(6, code);
        archives::Artico article;
        archives::L_6(archive.buffer(6), article);
        EXPECT_EQ(article.art_stock_unloaded.value, qty) << code;
    }
    folder.close();
    // Every record the save wrote (header, lines, counters, party, articles)
    // is text: no byte left NUL.
    EXPECT_EQ(testsupport::stray_nuls(folder.work()), std::vector<std::string>{});

    // A new start shows the invoice again by its number.
    TmuxSession again("docdesksave2", "desk");
    ASSERT_TRUE(open_desk(again, folder));
    again.keys_one_by_one({"2", "Enter"});
    ASSERT_TRUE(again.shows("Olive verdi")) << again.screen();
    EXPECT_EQ(at(again, 2, 19, 5), "   42") << again.row(2);
    EXPECT_EQ(at(again, 22, 106, 10), "    100.00") << again.row(22);
}

}  // namespace
}  // namespace qira::documents
