// End-to-end: a new invoice's header typed into docdesk on a real terminal
// inside a private tmux server: date, customer by code and through the
// search tool, payment term, destination, then ESC with nothing written.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"
#include "programs/docdesk/tests/tmux_desk.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

using testsupport::folder_files;

using DocdeskHeaderTmux = desk_testing::DeskWalk;

TEST_F(DocdeskHeaderTmux, NewInvoiceHeaderTypedOnARealTerminal) {
    ASSERT_TRUE(fs::exists(fs::path(QIRA_BIN_DIR) / "RERAZ")) << "build the RERAZ target first";

    desk_testing::DocdeskFolder folder("docdesk-header-tmux");
    desk_testing::company_with_documents(folder, 1);
    folder.write_party(1, 2, "Verdi, Giovanni", "VERDI");
    folder.write_counts(2, 5, 2, 40, 3);  // two customers in the list
    folder.write_payment(2, "Bonifico 30 gg");
    folder.close();
    const auto before = folder_files(folder.work());

    TmuxSession session("docdesk-header", "desk");
    ASSERT_TRUE(open_desk(session, folder));

    // A new document: the default type FT, its proposed number, the suffix.
    session.keys_one_by_one({"Enter"});
    ASSERT_TRUE(session.shows("F2 Stampa Doc")) << session.screen();
    session.keys_one_by_one({"Enter", "Enter", "Enter"});
    // The date: a day that does not exist is refused, then a good one.
    session.keys_one_by_one({"3", "1", "0", "2", "2", "4", "Enter", "1", "6", "0", "3", "2", "5", "Enter"});
    ASSERT_TRUE(session.shows("16/03/25")) << session.screen();
    EXPECT_NE(session.row(4).find("Data: 16/03/25"), std::string::npos) << session.row(4);
    session.keys_one_by_one({"Enter", "Enter", "Enter"});  // paid code, note, invoiced mark
    ASSERT_TRUE(session.shows("Ric Nome")) << session.screen();

    // The customer by its code.
    session.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(session.shows("Rossi Mario")) << session.screen();
    // Back to the party code and through the search tool.
    session.keys_one_by_one({"Up"});
    session.keys_one_by_one({"F8"});
    ASSERT_TRUE(session.shows("Verdi Giovanni")) << session.screen();  // the comma kept out of the list
    session.keys_one_by_one({"Down", "Down", "Enter"});
    ASSERT_TRUE(session.shows("Verdi, Giovanni")) << session.screen();  // the panel shows the record
    session.keys_one_by_one({"Enter", "Enter", "Enter"});  // consignee, withholding, base
    session.keys_one_by_one({"Enter"});                    // VAT chargeability "I"
    session.keys_one_by_one({"2", "Enter"});               // payment term 2
    ASSERT_TRUE(session.shows("Bonifico 30 gg")) << session.screen();
    EXPECT_NE(session.row(14).find("Pagamento   :   2 Bonifico 30 gg"), std::string::npos) << session.row(14);
    session.keys_one_by_one({"Enter", "Enter", "Enter"});  // agents
    session.keys_one_by_one({"3", "Enter"});               // destination 3
    ASSERT_TRUE(session.shows("Destinazione:   3")) << session.screen();

    // ESC abandons the document: back to the selection, nothing written.
    session.keys_one_by_one({"Escape"});
    ASSERT_TRUE(session.shows("F3 Modif Data")) << session.screen();
    desk_testing::expect_nothing_written(before, folder_files(folder.work()), {"CLIENTI7.CSV"});
}

}  // namespace
}  // namespace qira::documents
