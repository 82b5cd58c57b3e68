// F3 on the number with a linked company: the document written into that
// company as its next document, numbered from its own counters, its party
// posted there; nothing of this company is written, and no stock moves.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

// Sets up the sending company with one stored document: invoice 101 to customer 1, a single line
// of 2 pieces of article 12 at 10 plus 22 %. The linked company's number goes into record 1 of
// archive 60, so each test chooses its target through it.
void linked_company(DocdeskFolder& folder, float linked) {
    company_with_documents(folder, 0);
    folder.write_counters(counters(1));
    archives::Dikta company;
    company.company_name = "Oleificio Demo";
    company.shared_articles_company = num(linked);
    folder.put(60, 1, company, archives::W_60);
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    folder.write_document(1, "FT", 101, "150325", 1, {{2, 10, "22", 0, 0, "", "12"}});
    // Read back and rewritten, so the other fields of the record stay as write_document left them.
    archives::Datfat d = read(folder, 14, 1, archives::L_14);
    d.doc_consignee = num(3);  // the customer's code in the other company
    folder.put(14, 1, d, archives::W_14);
    folder.close();
}

TEST(Transfer, TheDocumentBecomesTheLinkedCompanysNextOne) {
    DocdeskFolder folder("transfer");
    linked_company(folder, 2);
    // Company 002: 7 documents, invoice counter 300, customer 3.
    folder.archive().codes().company = folder.archive().codes().archive = "002";
    // Seven documents counted makes record 8 the next free one, and 300 makes 301 the next invoice
    // number.
    archives::Indfat c = counters(7);
    c.last_invoice_no = "300";
    folder.write_counters(c);
    folder.write_party(1, 3, "Bianchi Anna");
    folder.close();
    // Back to 001 before the run, which has to start in the sending company.
    folder.archive().codes().company = folder.archive().codes().archive = "001";
    const auto before = testsupport::folder_files(folder.work());

    // The Enter after the document's number leaves the type field, where F3 would cancel the
    // document instead of transferring it.
    HeaderRun run(typed("1") + enters(1) + keys({Key::F3}) + enters(1));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Documento scritto nella ditta 002"));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "con il numero 301"));
    const auto after = testsupport::folder_files(folder.work());
    for (const auto& [name, bytes] : before) {
        // The files of 002 are left out because the transfer must change them; at() throws if a
        // file of 001 has vanished.
        if (name.ends_with(".001")) {
            EXPECT_TRUE(after.at(name) == bytes) << name;  // this company untouched
        }
    }

    // The reads below follow these codes, so they now look into the target's files.
    folder.archive().codes().company = folder.archive().codes().archive = "002";
    const archives::Indfat target = read(folder, 11, 1, archives::L_11);
    EXPECT_EQ(archives::trim(target.doc_count), "8");
    EXPECT_EQ(archives::trim(target.last_invoice_no), "301");
    const archives::Intfat header = read(folder, 12, 8, archives::L_12);
    EXPECT_EQ(archives::trim(header.doc_number), "301");
    EXPECT_EQ(archives::trim(header.doc_party), "3");
    EXPECT_EQ(archives::trim(read(folder, 9, 8, archives::L_9).doc_type), "FT");
    EXPECT_EQ(read(folder, 18, 701, archives::L_18).line_qty.value, 2);
    // The consignee's 3 became the party of the new document and is not carried over as its
    // consignee.
    EXPECT_EQ(read(folder, 14, 8, archives::L_14).doc_consignee.value, 0);
    folder.archive().set_party_type(1);
    // 2 x 10 = 20, and 22 % of it is 4.40: 24.40 on customer 3.
    EXPECT_NEAR(read(folder, 2, 3, archives::L_2).party_turnover1.value, 24.4, 0.001);
}

TEST(Transfer, WithoutTheTargetsArchivesNothingIsWritten) {
    DocdeskFolder folder("transfer-missing");
    linked_company(folder, 999);  // company 001 less one: "DAT", which has no archives here
    const auto before = testsupport::folder_files(folder.work());
    HeaderRun run(typed("1") + enters(1) + keys({Key::F3}) + enters(1) + keys({Key::Esc, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Archivio della ditta DAT assente"));
    const auto after = testsupport::folder_files(folder.work());
    // Here every file is compared, whatever its company.
    for (const auto& [name, bytes] : before) {
        EXPECT_TRUE(after.at(name) == bytes) << name;
    }
    // A file created by the run is missing from the first snapshot, so the loop above would not
    // notice it.
    for (const auto& [name, bytes] : after) {
        EXPECT_FALSE(name.ends_with("25.DAT")) << name;
    }
}

}  // namespace
}  // namespace qira::documents
