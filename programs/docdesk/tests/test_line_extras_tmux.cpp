// End-to-end: the line extras of docdesk on a real terminal inside a
// private tmux server, as a user types them: a line of an article kept by
// sizes split in the sizes grid and posted to the size stock by the save;
// the fee questions of a professional-fee invoice and its eight lines; the
// lot choice of a line, counted without writing anything.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "archives/record.h"
#include "platform/console/console.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"
#include "programs/docdesk/tests/tmux_desk.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;
using desk_testing::at;

std::string size_stock(desk_testing::DocdeskFolder& folder, long article) {
    archives::Archive& a = folder.archive();
    a.O(archives::Taglie_slot);
    a.get(archives::Taglie_slot, article);
    archives::Taglie t;
    archives::L_29(a.buffer(archives::Taglie_slot), t);
    a.close_all();
    std::string out;
    for (size_t i = 0; i < 3; ++i) out += (i ? "," : "") + archives::trim(t.size_qty[i].text);
    return out;
}

class DocdeskExtrasTmux : public desk_testing::DeskWalk {
protected:
    // F9, the totals, and Enter at the print question: back to the selection.
    void save(TmuxSession& session) {
        session.keys_one_by_one({"F9"});
        ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ")) << session.screen();
        session.keys_one_by_one({"Enter"});
        ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();
    }

    desk_testing::DocdeskFolder folder_{"docdesk-extras-tmux"};
};

TEST_F(DocdeskExtrasTmux, SizesSplitInTheGridAndPostedOnce) {
    desk_testing::company_with_documents(folder_, 1);
    folder_.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    folder_.write_article(20, {"Maglia lana", 20, 22, 0, 15, 0, "MAG", "S"});
    folder_.write_sizes(20, {{"S", 5}, {"M", 5}, {"L", 5}});
    folder_.close();

    TmuxSession session("docdesksizes", "desk");
    ASSERT_TRUE(open_desk(session, folder_));
    ASSERT_TRUE(desk_testing::new_invoice(session));
    // 10 of article 20; description and unit, then the grid.
    session.keys_one_by_one({"1", "0", "Enter", "2", "0", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(session.shows("TAGLIA")) << session.screen();
    EXPECT_EQ(at(session, 2, 50, 28), "    TAGLIA    Esi  \xB3 Scarico") << session.row(2);
    EXPECT_EQ(at(session, 3, 51, 17), " 1. S     -     5") << session.row(3);
    EXPECT_EQ(at(session, 3, 71, 5), "10\xFA\xFA\xFA") << session.row(3);  // the whole line offered on the first size
    // 6 on size 1; 5 on size 2 is refused and 4 (what is left) offered again.
    session.keys_one_by_one({"DC", "DC", "6", "Enter"});
    ASSERT_TRUE(session.shows("     6")) << session.screen();
    session.keys_one_by_one({"DC", "5", "Enter"});
    EXPECT_EQ(at(session, 4, 71, 5), "4\xFA\xFA\xFA\xFA") << session.row(4);
    EXPECT_EQ(at(session, 23, 70, 6), "     6") << session.row(23);
    session.keys_one_by_one({"DC", "4", "Enter"});
    ASSERT_TRUE(session.shows("    10")) << session.screen();
    EXPECT_EQ(at(session, 23, 70, 6), "    10") << session.row(23);
    session.keys_one_by_one({"F9"});
    ASSERT_TRUE(session.shows("Maglia lana", "TAGLIA")) << session.screen();
    // The rest of the line, then the save.
    session.keys_one_by_one(std::vector<std::string>(7, "Enter"));
    save(session);
    EXPECT_EQ(size_stock(folder_, 20), "-1,1,5");

    // Another invoice, of an article without sizes: the size stock stays.
    ASSERT_TRUE(desk_testing::new_invoice(session));
    session.keys_one_by_one({"1", "Enter", "1", "2", "Enter"});
    session.keys_one_by_one(std::vector<std::string>(9, "Enter"));
    save(session);
    EXPECT_EQ(size_stock(folder_, 20), "-1,1,5");
}

TEST_F(DocdeskExtrasTmux, FeeInvoiceLinesFromTheFeeQuestions) {
    desk_testing::company_with_documents(folder_, 1);
    archives::Param settings = desk_testing::raw_settings();
    settings.par_pension_rate = desk_testing::num(4);
    settings.par_fee_vat_rate = desk_testing::num(22);
    settings.par_withholding_rate = desk_testing::num(20);
    folder_.write_settings(settings);
    folder_.write_party(1, 1, "Rossi Mario", "ROSSI", "N");
    folder_.close();

    TmuxSession session("docdeskfee", "desk");
    ASSERT_TRUE(open_desk(session, folder_));
    // A new FA: the type typed over the proposed one.
    session.keys_one_by_one({"Enter"});
    ASSERT_TRUE(session.shows("F2 Stampa Doc")) << session.screen();
    session.keys_one_by_one({"F", "A", "Enter", "Enter", "Enter", "1", "6", "0", "3", "2", "5", "Enter", "Enter",
                             "Enter", "Enter"});
    ASSERT_TRUE(session.shows("Ric Nome")) << session.screen();
    session.keys_one_by_one({"1", "Enter", "Enter", "Enter", "Enter", "Enter", "1", "Enter", "Enter", "Enter",
                             "Enter", "0", "Enter", "Enter"});
    ASSERT_TRUE(session.shows("Importo Prestazione")) << session.screen();
    session.keys_one_by_one({"1", "0", "0", "0", "Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(session.shows("NETTO A PAGARE")) << session.screen();
    const char* prices[] = {"1,000.00", "40.00", "1,040.00", "228.80", "1,268.80", "200.00", "", "1,068.80"};
    for (int k = 0; k < 8; ++k) {
        if (*prices[k]) {
            EXPECT_EQ(archives::trim(at(session, 22 + k, 84, 12)), prices[k]) << session.row(22 + k);
        }
    }
    session.keys_one_by_one({"F9"});
    ASSERT_TRUE(session.shows("[S/N/P/E/A/X/V/M/F]: ")) << session.screen();
    EXPECT_EQ(at(session, 50, 121, 10), "   1068.80") << session.row(50);
}

TEST_F(DocdeskExtrasTmux, LotChoiceListsWhatEachLotHolds) {
    desk_testing::company_with_documents(folder_, 3);
    archives::Param settings = desk_testing::raw_settings();
    settings.par_lot_on_invoice = "S";
    folder_.write_settings(settings);
    folder_.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    archives::Indfat c = desk_testing::counters(3);
    c.production_count = "1";
    folder_.write_counters(c);
    archives::Produ p;
    p.prod_article = desk_testing::num(12);
    p.prod_pieces = desk_testing::num(200);
    p.prod_lot = "L24A";
    folder_.put(archives::Produ_slot, 1, p, archives::W_24);
    for (long n : {2L, 3L}) {
        folder_.write_document(n, "FT", 100 + n, "150325", 1, {{n == 2 ? 50.0f : 30.0f, 10, "22", 0, 0, "", "12"}});
        archives::Fatdor d;
        d.line_lot = "L24A";
        folder_.put(archives::Fatdor_slot, archives::document_line_record(n, 1), d, archives::W_19);
    }
    folder_.close();
    const auto before = testsupport::folder_files(folder_.work());

    TmuxSession session("docdesklots", "desk");
    ASSERT_TRUE(open_desk(session, folder_));
    ASSERT_TRUE(desk_testing::new_invoice(session));
    // 5 of article 12; description, unit and tank, then F9 in the lot field.
    session.keys_one_by_one({"5", "Enter", "1", "2", "Enter", "Enter", "Enter", "Enter", "F9"});
    ASSERT_TRUE(session.shows("Numero Lotto")) << session.screen();
    ASSERT_TRUE(session.shows("L24A           \u2502        \u2502     200.00\u2502      80.00\u2502     120.00"))
        << session.screen();
    session.keys_one_by_one({"Enter"});
    ASSERT_TRUE(session.shows("L24A", "Q.ta'  Prod")) << session.screen();
    EXPECT_EQ(at(session, 22, 71, 4), "L24A") << session.row(22);
    session.keys_one_by_one({"Escape"});
    ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();
    desk_testing::expect_nothing_written(before, testsupport::folder_files(folder_.work()));
}

}  // namespace
}  // namespace qira::documents
