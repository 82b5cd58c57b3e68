// The lot choice of a line driven through the whole program: F9 in the lot
// field lists the article's lots with what each holds, counted without
// saving the document; the choice fills the field; a lot longer than the
// field is refused with a message.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;
using testsupport::folder_files;

// Article 12 with lot L24A: 200 produced, 50 and 30 sold in invoices 2 and 3.
void company(DocdeskFolder& folder, const std::string& lot = "L24A") {
    company_with_documents(folder, 3);
    archives::Param settings = raw_settings();
    settings.par_lot_on_invoice = "S";
    folder.write_settings(settings);
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    archives::Indfat c = counters(3);
    c.production_count = "1";
    folder.write_counters(c);
    archives::Produ p;
    p.prod_article = num(12);
    p.prod_pieces = num(200);
    p.prod_unit_cost = num(2.5f);
    p.prod_lot = lot;
    folder.put(archives::Produ_slot, 1, p, archives::W_24);
    for (long n : {2L, 3L}) {
        folder.write_document(n, "FT", 100 + n, "150325", 1, {{n == 2 ? 50.0f : 30.0f, 10, "22", 0, 0, "", "12"}});
        archives::Fatdor d;
        d.line_lot = lot;
        folder.put(archives::Fatdor_slot, archives::document_line_record(n, 1), d, archives::W_19);
    }
    folder.close();
}

std::vector<Event> to_the_lot() {
    return to_the_party() + typed("1") + enters(3) + enters(1) + typed("1") + enters(3) + typed("0") + enters(1) +
           typed("5") + typed("12") + enters(3);
}

TEST(LotChoice, F9ListsTheLotsAndTheChoiceFillsTheField) {
    DocdeskFolder folder("lot-choice");
    company(folder);
    const auto before = folder_files(folder.work());
    HeaderRun run(to_the_lot() + keys({Key::F9, Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Numero Lotto   │Data Pro│Q.ta'  Prod│Q.ta'  Scar│Giacenza"));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "L24A           │        │     200.00│      80.00│     120.00"));
    EXPECT_EQ(archives::trim(run.state().lines[0].fatdor.line_lot), "L24A");
    expect_nothing_written(before, folder_files(folder.work()));
}

TEST(LotChoice, ALotLongerThanTheFieldIsRefused) {
    DocdeskFolder folder("lot-long");
    company(folder, "L24A-LUNGO-123");
    HeaderRun run(to_the_lot() + keys({Key::F9, Key::Enter, Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Lotto di oltre 12 caratteri: L24A-LUNGO-123"));
    EXPECT_EQ(archives::trim(run.state().lines[0].fatdor.line_lot), "");
}

}  // namespace
}  // namespace qira::documents
