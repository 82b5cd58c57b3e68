// F4 on the type of a stored document and F9 on its invoiced mark: an order
// turned into an invoice takes the next invoice number at its save and names
// the order on a free line; nothing is stored before the save; the marks of
// a period's delivery notes are blanked and nothing else.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

// Order 14 of 02/03/25 for customer 1, two lines; the invoice counter at 41.
void order_company(DocdeskFolder& folder) {
    company_with_documents(folder, 0);
    folder.write_counters(counters(1));
    folder.write_document(1, "OC", 14, "020325", 1, {{2, 10, "22"}, {1, 5, "10"}});
    folder.close();
}

TEST(Transform, OrderBecomesTheNextInvoiceAtItsSave) {
    DocdeskFolder folder("transform-oc");
    order_company(folder);
    // F4, FT, then up into the lines and F9: the save.
    HeaderRun run(typed("1") + keys({Key::F4}) + typed("FT") + keys({Key::F1, Key::F9}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Trasformo OC in: ", 4));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "   42", 2));
    EXPECT_EQ(archives::trim(read(folder, 11, 1, archives::L_11).last_invoice_no), "42");
    const archives::Intfat header = read(folder, 12, 1, archives::L_12);
    EXPECT_EQ(archives::trim(header.doc_number), "42");
    EXPECT_EQ(header.doc_date, "150325");  // the work date
    EXPECT_EQ(archives::trim(read(folder, 9, 1, archives::L_9).doc_type), "FT");
    EXPECT_EQ(archives::trim(read(folder, 18, 3, archives::L_18).line_description),
              "Rif. Ordine 14      del 02/03/25");
    // The order moved no stock and posted nothing: the invoice posts once.
    folder.archive().set_party_type(1);
    EXPECT_NEAR(read(folder, 2, 1, archives::L_2).party_turnover1.value, 29.9, 0.001);
}

TEST(Transform, OrderReferenceIsShownAsSoonAsItIsWritten) {
    DocdeskFolder folder("transform-oc-shown");
    order_company(folder);
    HeaderRun shown(typed("1") + keys({Key::F4}) + typed("FT"));
    EXPECT_EQ(shown.at(24, 17, 32), "Rif. Ordine 14      del 02/03/25");
}

TEST(Transform, NothingIsStoredBeforeTheSaveAndOtherArchivesAreRefused) {
    DocdeskFolder folder("transform-esc");
    order_company(folder);
    const auto before = testsupport::folder_files(folder.work());
    // CA (a supplier's type) and ZZ beep; FT is taken, then ESC leaves.
    HeaderRun run(typed("1") + keys({Key::F4}) + typed("CA") + typed("ZZ") + typed("FT") + keys({Key::Esc}) +
                  keys({Key::Esc}));
    EXPECT_EQ(run.beeps(), 2u);
    const auto after = testsupport::folder_files(folder.work());
    for (const char* name : {"TIPFAT25.001", "INTFAT25.001", "FATTUR25.001", "INDFAT25.001"})
        EXPECT_TRUE(before.at(name) == after.at(name)) << name;
}

TEST(InvoicedMarks, TogliXBlanksTheMarksOfThePeriodsDeliveryNotesOnly) {
    DocdeskFolder folder("togli-x");
    company_with_documents(folder, 0);
    folder.write_counters(counters(4));
    const std::pair<const char*, const char*> docs[] = {
        {"DD", "050325"}, {"DD", "310325"}, {"DD", "010425"}, {"FT", "150325"}};
    for (long d = 1; d <= 4; ++d) {
        folder.write_document(d, docs[d - 1].first, 10 + d, docs[d - 1].second, 1, {{1, 10, "22"}});
        archives::Tipfat t = read(folder, 9, d, archives::L_9);
        t.invoiced_mark = "X";
        folder.put(9, d, t, archives::W_9);
    }
    folder.close();
    const auto before = testsupport::folder_files(folder.work());
    // Document 1, down the header to the invoiced mark, F9, March.
    HeaderRun run(typed("1") + enters(7) + keys({Key::F9}) + typed("010325") + typed("310325") +
                  keys({Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "DDT NON FATTURATI", 9));
    for (long d = 1; d <= 4; ++d)
        EXPECT_EQ(read(folder, 9, d, archives::L_9).invoiced_mark, d <= 2 ? " " : "X") << d;
    // Only byte 2 of the two March notes changed.
    const auto after = testsupport::folder_files(folder.work());
    std::string expected = before.at("TIPFAT25.001");
    for (long d = 1; d <= 2; ++d) expected[static_cast<size_t>((d - 1) * archives::Tipfat_length + 2)] = ' ';
    EXPECT_TRUE(after.at("TIPFAT25.001") == expected);
    EXPECT_TRUE(after.at("INTFAT25.001") == before.at("INTFAT25.001"));
}

}  // namespace
}  // namespace qira::documents
