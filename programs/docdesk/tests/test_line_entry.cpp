// Line entry driven through the whole program on a fixture folder: a line
// typed field by field with its amount and VAT, the pack multiplier, the
// exemption natures, the free-transfer line, inserting and deleting in a
// full document, the stock check of an edited document; nothing is written.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;
using testsupport::folder_files;

// A company whose article 12 sells at 10.00 with 22 % in packs of 6.
void company(DocdeskFolder& folder, archives::Param settings = raw_settings()) {
    company_with_documents(folder, 1);
    folder.write_settings(settings);
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100, 0, "EVO1"});
    folder.write_article(13, {"Olive verdi", 4, 10, 0, 100, 0, "OLV"});
    folder.close();
}

// From the selection to line 1 of a new invoice for customer 1.
std::vector<Event> to_the_lines() {
    return to_the_party() + typed("1") + enters(3) + enters(1) + typed("1") + enters(3) + typed("0") + enters(1);
}

// One line with the default description, unit, price and VAT.
std::vector<Event> line(const std::string& qty, const std::string& article, const std::string& d1 = "",
                        const std::string& d2 = "") {
    return typed(qty) + typed(article) + enters(3) + typed(d1) + typed(d2) + enters(4);
}

TEST(LineEntry, TypedLinesShowTheirAmountsAndNothingIsWritten) {
    DocdeskFolder folder("lines-typed");
    company(folder);
    const auto before = folder_files(folder.work());
    HeaderRun run(to_the_lines() + line("3", "12", "10", "10") + line("*12", "12") + line("2", "*OL"));
    EXPECT_EQ(run.beeps(), 0u);
    EXPECT_EQ(run.at(22, 1, 9), "     3.00");
    EXPECT_EQ(run.at(22, 11, 5), "   12");
    EXPECT_EQ(run.at(22, 17, 21), "Olio extravergine 1 l");
    EXPECT_EQ(run.at(22, 84, 12), "       10.00");
    EXPECT_EQ(run.at(22, 97, 5), "10 10");
    EXPECT_EQ(run.at(22, 106, 10), "     24.30");
    EXPECT_EQ(run.at(22, 117, 3), "22 ");
    // "*12": twelve packs of six.
    EXPECT_EQ(run.at(23, 1, 9), "    72.00");
    EXPECT_EQ(run.at(23, 106, 10), "    720.00");
    // "*OL": the first article whose alternative code begins with OL.
    EXPECT_EQ(run.state().lines[2].fattur.line_article, "13");
    EXPECT_EQ(run.at(24, 106, 10), "      8.00");
    EXPECT_EQ(run.at(24, 117, 3), "10 ");
    EXPECT_EQ(run.state().line_entry.line, 4);
    expect_nothing_written(before, folder_files(folder.work()));
}

TEST(LineEntry, ExemptionNaturesAskTheirReferenceAndUnknownOnesBeep) {
    DocdeskFolder folder("lines-nature");
    company(folder);
    // VAT "N8" beeps and the field stays; "N22" asks for the reference.
    HeaderRun run(to_the_lines() + typed("1") + typed("12") + enters(3) + enters(3) + typed("N8") + typed("N22") +
                  typed("Art. 7-ter") + enters(2));
    EXPECT_EQ(run.beeps(), 1u);
    const LineSlot& l = run.state().lines[0];
    EXPECT_EQ(l.fattur.line_vat_code, "N22");
    EXPECT_EQ(archives::trim(l.fatdor.line_exemption_ref), "Art. 7-ter");
    EXPECT_EQ(run.state().line_entry.line, 2);
}

TEST(LineEntry, FreeTransferGoesIntoALineOfItsOwn) {
    DocdeskFolder folder("lines-free");
    company(folder);
    folder.write_document(1, "FT", 101, "150325", 1, {{3, 10, "22", 0, 0, "", "12"}, {2, 4, "10", 0, 0, "", "13"}});
    folder.close();
    // Discount 99 on line 1 of the stored invoice: the text goes into a line
    // inserted below it, and its line 2 moves down.
    HeaderRun stored(typed("1") + keys({Key::F1}) + enters(5) + typed("99"));
    const LineTable& lines = stored.state().lines;
    EXPECT_EQ(lines[1].fattur.line_description.substr(0, 17), "Cessione Gratuita");
    EXPECT_EQ(lines[1].fattur.line_price.value, -30);
    EXPECT_EQ(archives::trim(lines[2].fattur.line_article), "13");
    EXPECT_EQ(stored.at(23, 84, 12), "      -30.00");
    // On a new document the empty line 2 takes it.
    HeaderRun fresh(to_the_lines() + typed("3") + typed("12") + enters(3) + typed("99"));
    EXPECT_EQ(fresh.state().lines[1].fattur.line_price.value, -30);
    EXPECT_TRUE(fresh.state().lines[2].fattur.line_article.empty());
}

// A stored invoice of 100 lines of article 13 at prices 1 to 100.
void full_document(DocdeskFolder& folder) {
    std::vector<FixtureLine> lines;
    for (int k = 1; k <= 100; ++k) lines.push_back({1, static_cast<float>(k), "10", 0, 0, "", "13"});
    folder.write_document(1, "FT", 101, "150325", 1, lines);
    folder.close();
}

TEST(LineEntry, FullDocumentRefusesAnInsertAndKeepsLine100) {
    DocdeskFolder folder("lines-full");
    company(folder);
    full_document(folder);
    const auto before = folder_files(folder.work());
    // Document 1, F1 "Righe Doc" on its type, "+" down to line 5, F3.
    std::vector<Event> to_line5 = typed("1") + keys({Key::F1});
    for (int i = 0; i < 4; ++i) to_line5 = to_line5 + chars("+");
    HeaderRun inserted(to_line5 + keys({Key::F3}));
    EXPECT_EQ(inserted.beeps(), 1u);
    EXPECT_EQ(inserted.state().line_entry.line, 5);
    EXPECT_EQ(inserted.state().lines[4].fattur.line_price.value, 5);
    EXPECT_EQ(inserted.state().lines[99].fattur.line_price.value, 100);
    // Browsing on to line 100 shows it on page 4's last row.
    std::vector<Event> to_line100 = to_line5 + keys({Key::F3});
    for (int i = 0; i < 95; ++i) to_line100 = to_line100 + chars("+");
    HeaderRun browsed(to_line100);
    EXPECT_EQ(browsed.state().line_entry.page, 4);
    EXPECT_EQ(browsed.at(19, 10, 1), "4");
    EXPECT_EQ(browsed.at(46, 84, 12), "      100.00");

    // F2 on line 5 of the full document: line 100 is empty after.
    HeaderRun deleted(to_line5 + keys({Key::F2}));
    EXPECT_EQ(deleted.state().lines[4].fattur.line_price.value, 6);
    EXPECT_EQ(deleted.state().lines[98].fattur.line_price.value, 100);
    EXPECT_EQ(deleted.state().lines[99].fattur.line_price.value, 0);
    expect_nothing_written(before, folder_files(folder.work()));
}

TEST(LineEntry, StockCheckCountsWhatTheStoredLineAlreadyTook) {
    // Stock may not go below 0; article 12 holds 5, of which the stored
    // invoice's line took 3 (2 left).
    archives::Param settings = raw_settings();
    settings.par_unload_zero_stock = "N";
    DocdeskFolder folder("lines-stock");
    company(folder, settings);
    folder.write_article(12, {"Olio", 10, 22, 0, 5, 3});
    folder.write_document(1, "FT", 101, "150325", 1, {{3, 10, "22", 0, 0, "", "12"}});
    folder.close();
    struct Case {
        const char* what;
        std::vector<Event> keys;
        size_t beeps;
    } cases[] = {
        {"the stored line again", typed("1") + keys({Key::F1}) + typed("3") + typed("12"), 0},
        {"up to what it took and what is left", typed("1") + keys({Key::F1}) + typed("5") + typed("12"), 0},
        {"more than that", typed("1") + keys({Key::F1}) + typed("6") + typed("12"), 1},
        {"a new document", to_the_lines() + typed("3") + typed("12"), 1},
    };
    for (const Case& c : cases) {
        HeaderRun run(c.keys);
        EXPECT_EQ(run.beeps(), c.beeps) << c.what;
    }
}

TEST(LineEntry, ReceiptAsksWhetherToUnloadAndEscKeepsTheLines) {
    DocdeskFolder folder("lines-receipt");
    company(folder);
    folder.write_document(1, "RI", 3, "150325", 1, {{3, 10, "22", 0, 0, "", "12"}});
    folder.close();
    const auto before = folder_files(folder.work());
    // An answer other than S or N is asked again; ESC goes back to the lines.
    HeaderRun run(typed("1") + keys({Key::F1, Key::F9}) + typed("X") + keys({Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "SCARICO IL MAGAZZINO [S/N]:", 25));
    EXPECT_EQ(run.state().line_entry.line, 1);
    EXPECT_EQ(run.state().lines[0].fattur.line_qty.value, 3);
    EXPECT_EQ(run.beeps(), 0u);
    expect_nothing_written(before, folder_files(folder.work()));

    // Saved with "N": the receipt's earlier unload is given back and nothing
    // is unloaded; the answer stays with it, so saving it again with "N"
    // moves nothing either.
    auto unloaded = [&] {
        archives::Archive& archive = folder.archive();
        archive.O(6);
        archive.get(6, 12);
        archives::Artico article;
        archives::L_6(archive.buffer(6), article);
        folder.close();
        return article.art_stock_unloaded.value;
    };
    HeaderRun first(typed("1") + keys({Key::F1, Key::F9}) + typed("N") + enters(1));
    EXPECT_EQ(unloaded(), -3);
    HeaderRun second(typed("1") + keys({Key::F1, Key::F9}) + typed("N") + enters(1));
    EXPECT_EQ(unloaded(), -3);
    archives::Archive& archive = folder.archive();
    archive.O(14);
    archive.get(14, 1);
    archives::Datfat datfat;
    archives::L_14(archive.buffer(14), datfat);
    EXPECT_EQ(datfat.doc_receipt_unload, "N");
}

TEST(LineEntry, StoredDocumentShowsItsPartyPanel) {
    DocdeskFolder folder("lines-panel");
    company(folder);
    HeaderRun run(typed("1"));
    EXPECT_EQ(run.at(3, 32, 11), "Rossi Mario");
    EXPECT_EQ(run.at(1, 90, 20), "────────────────────");  // no short note
    EXPECT_EQ(run.at(9, 80, 1), "I");                     // its VAT chargeability
    EXPECT_EQ(run.at(12, 39, 1), " ");                    // a zero balance: no sign
}

}  // namespace
}  // namespace qira::documents
