// The delivery note from pallet lists: which lists take part, how rows
// merge into lines, what refuses the note before anything is written, the
// numbers under the counter lock, the claim of the lists, the records as
// written.
#include <gtest/gtest.h>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "programs/ZEZIRERA/delivery_note.h"
#include "programs/ZEZIRERA/tests/pallet_fixture.h"

namespace qira::zezirera {
namespace {

using archives::trim;
using testing::PalletFolder;

NoteSelection of(long customer, long consignee = 0, std::vector<long> chosen = {}) {
    // Consignee 0 takes lists for any consignee, and an empty choice takes all lists that match;
    // the first test shows both, as of(1) finds lists with consignee 0 and with 3.
    NoteSelection s;
    s.date = "050324";
    s.customer = customer;
    s.consignee = consignee;
    s.chosen = std::move(chosen);
    return s;
}

// Six lists, each there for one rule. Lists 1 and 2 belong together and share an article, list 3
// has another date, list 4 another customer, list 5 is already marked as delivered, and list 6
// matches but has no rows.
class NoteFolder : public PalletFolder {
public:
    NoteFolder(const std::string& name) : PalletFolder(name) {
        list(1, 1, "050324", 0, {{"12", "2", 10, "250", "15", 1.2F, "L1"}, {"5", "1", 2, "40", "0", 2, ""}});
        // The first row differs from that of list 1 only in the blanks around its lot and must
        // still merge with it; the second has the price 1.30 and must stay apart.
        list(2, 1, "050324", 3, {{"12", "2", 10, "110", "10", 1.2F, " L1 "}, {"12", "2", 1, "20", "0", 1.3F, "L1"}});
        list(3, 1, "040324", 0, {{"12", "2", 1, "50", "0", 1.2F, "L1"}});
        list(4, 2, "050324", 0, {{"5", "1", 1, "50", "0", 2, ""}});
        list(5, 1, "050324", 0, {{"12", "2", 1, "50", "0", 1.2F, "L1"}}, "X");
        list(6, 1, "050324", 3, {});
        // Each list() call closed the files, and the tests read the archive straight away.
        open_all();
    }
};

TEST(DeliveryNote, ListsOfTheCustomerAndDateMergeByArticlePriceLotAndCalibre) {
    NoteFolder folder("note-collect");
    // The 6 is the number of lists to look through.
    const CollectedNote all = collect(folder.archive(), 6, of(1));
    // List 6 is taken although it adds no line, so it will be marked together with the others.
    EXPECT_EQ(all.lists, (std::vector<long>{1, 2, 6}));
    ASSERT_EQ(all.lines.size(), 3u);
    EXPECT_EQ(all.lines[0].article, 12);
    // 250 - 15 from list 1 and 110 - 10 from list 2 give 235 + 100 = 335 kg net, and the packages
    // are 10 + 10.
    EXPECT_FLOAT_EQ(all.lines[0].net, 335);
    EXPECT_FLOAT_EQ(all.lines[0].packages, 20);
    EXPECT_EQ(all.lines[0].lists, (std::vector<long>{1, 2}));
    // Lines keep the order in which their first row was met: article 12 at 1.20, then 5 from list
    // 1, and 12 at 1.30 from list 2.
    EXPECT_EQ(all.lines[1].article, 5);
    EXPECT_FLOAT_EQ(all.lines[2].price, 1.3F);
    // Only the consignee's lists; only the hand-picked ones.
    EXPECT_EQ(collect(folder.archive(), 6, of(1, 3)).lists, (std::vector<long>{2, 6}));
    EXPECT_EQ(collect(folder.archive(), 6, of(1, 0, {1})).lists, (std::vector<long>{1}));
    // An empty text means that the note may be written.
    EXPECT_TRUE(refusal(all).empty());
}

TEST(DeliveryNote, TheNoteIsWrittenNumberedUnderTheLockAndItsListsMarked) {
    NoteFolder folder("note-write");
    archives::Archive& a = folder.archive();
    const CollectedNote note = collect(a, 6, of(1));
    // Another program raised the invoice counter while the window was open.
    archives::set_counter(a, archives::Indfat_slot, 1, "last_invoice_no", 31);
    NoteTransport transport;
    transport.carrier = 1;
    transport.carrier_record.party_name = "Trasporti Sud";
    transport.carrier_record.party_town = "Catania";
    transport.transport_reason = "RESO";
    // The note carries its own date, a day after that of the lists; the selection still names the
    // lists by theirs.
    const WrittenNote written = write_note(a, note, of(1), "060324", transport);
    // The record follows the document count, 10 + 1, and the number follows the last note, 5 + 1.
    // The two counters are separate.
    EXPECT_EQ(written.record, 11);
    EXPECT_EQ(written.number, 6);
    EXPECT_EQ(trim(folder.field(archives::Indfat_slot, 1, "doc_count")), "11");
    EXPECT_EQ(trim(folder.field(archives::Indfat_slot, 1, "last_ddt_no")), "6");
    // The value set by the other program must survive: writing the note may change its own
    // counters but not put an older copy of the whole record back.
    EXPECT_EQ(trim(folder.field(archives::Indfat_slot, 1, "last_invoice_no")), "31");
    EXPECT_EQ(folder.field(archives::Tipfat_slot, 11, "doc_type"), "DD");
    EXPECT_EQ(trim(folder.field(archives::Tipfat_slot, 11, "number_suffix")), "B");
    EXPECT_EQ(trim(folder.field(archives::Intfat_slot, 11, "doc_party")), "1");
    EXPECT_EQ(folder.field(archives::Intfat_slot, 11, "doc_date"), "060324");
    EXPECT_EQ(trim(folder.field(archives::Datfat_slot, 11, "doc_consignee")), "0");
    // The lines of document 11 begin at record 1001: the ten documents before it take 100 records
    // each, (11 - 1) * 100 + 1.
    EXPECT_EQ(folder.field(archives::Fattur_slot, 1001, "line_qty").substr(0, 4), " 335");
    EXPECT_EQ(folder.field(archives::Fattur_slot, 1001, "line_article").substr(0, 3), " 12");
    EXPECT_EQ(trim(folder.field(archives::Fattur_slot, 1001, "line_description")), "ARANCE TAROCCO");
    EXPECT_EQ(trim(folder.field(archives::Fattur_slot, 1001, "line_unit")), "KG");
    EXPECT_EQ(folder.field(archives::Fatdor_slot, 1001, "line_packages"), " 20 ");
    EXPECT_EQ(trim(folder.field(archives::Fatdor_slot, 1001, "line_lot")), "L1");
    // The VAT hundredths come with the rate: 5.50 %.
    EXPECT_EQ(trim(folder.field(archives::Fattur_slot, 1002, "line_vat_code")), "5");
    EXPECT_EQ(trim(folder.field(archives::Fattur_slot, 1002, "line_vat_decimals")), "50");
    // The note has three lines, so the fourth record of its block must be blank.
    EXPECT_EQ(trim(folder.field(archives::Fattur_slot, 1004, "line_article")), "");
    // List 6 is marked too, though it gave no line; lists 3 and 4, of another date and another
    // customer, stay open.
    for (long n : {1L, 2L, 6L}) EXPECT_EQ(folder.field(archives::Intdis_slot, n, "pallet_delivery_note_made"), "X");
    for (long n : {3L, 4L}) EXPECT_EQ(folder.field(archives::Intdis_slot, n, "pallet_delivery_note_made"), " ");
    EXPECT_EQ(trim(folder.field(archives::Parfatac_slot, 1, "carrier_line1")), "Trasporti Sud");
    EXPECT_EQ(trim(folder.field(archives::Parfatac_slot, 1, "carrier_line3")), "Catania");
    EXPECT_EQ(trim(folder.field(archives::Parfatac_slot, 1, "transport_reason")), "RESO");
    EXPECT_EQ(trim(folder.field(archives::Parfatac_slot, 1, "transport_by")), "VETTORE");
    // Made once: the lists are delivered now.
    EXPECT_TRUE(collect(a, 6, of(1)).lists.empty());
}

TEST(DeliveryNote, WhatCannotBeANoteIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::vector<testing::Row> rows;
        const char* said;
    };
    // In the first case gross 10 less tare 10 leaves nothing to deliver; in the second the weight
    // is fine and the 1000 packages are the reason.
    const std::vector<Case> cases = {
        {"net-zero", {{"12", "2", 1, "10", "10", 1, ""}}, "Peso netto 0"},
        {"packages", {{"12", "2", 1000, "2000", "10", 1, ""}}, "Colli 1000"},
    };
    for (const Case& c : cases) {
        PalletFolder folder(std::string("note-refused-") + c.name);
        folder.list(1, 1, "050324", 0, c.rows);
        folder.open_all();
        const CollectedNote note = collect(folder.archive(), 1, of(1));
        EXPECT_NE(refusal(note).find(c.said), std::string::npos) << refusal(note);
        // The message must also name the list concerned, so that the user knows where to look.
        EXPECT_NE(refusal(note).find("distinte 1"), std::string::npos) << refusal(note);
        // write_note refuses by itself, even when the caller has not looked at refusal() first.
        // The two checks below show that neither the counter nor the list was touched.
        EXPECT_THROW(write_note(folder.archive(), note, of(1), "050324", {}), std::invalid_argument);
        EXPECT_EQ(trim(folder.field(archives::Indfat_slot, 1, "doc_count")), "10") << c.name;
        EXPECT_EQ(folder.field(archives::Intdis_slot, 1, "pallet_delivery_note_made"), " ") << c.name;
    }
    // More lines than a document holds: six lists of 20 rows, each row its own price.
    PalletFolder folder("note-refused-lines");
    for (long n = 1; n <= 6; ++n) {
        std::vector<testing::Row> rows;
        // The price n * 100 + k runs from 100 to 119 in list 1 and from 200 in list 2, so no two
        // rows share a price, none merge, and all 120 remain as lines.
        for (int k = 0; k < 20; ++k) rows.push_back({"12", "2", 1, "10", "0", static_cast<float>(n * 100 + k), ""});
        folder.list(n, 1, "050324", 0, rows);
    }
    folder.open_all();
    EXPECT_NE(refusal(collect(folder.archive(), 6, of(1))).find("120 righe"), std::string::npos);
}

TEST(DeliveryNote, AListDeliveredMeanwhileStopsTheNoteAndGivesTheClaimsBack) {
    NoteFolder folder("note-claimed");
    archives::Archive& a = folder.archive();
    // Collected while the lists are still free; the change that follows falls between collecting
    // and writing.
    const CollectedNote note = collect(a, 6, of(1));
    archives::change_field(a, archives::Intdis_slot, 2, "pallet_delivery_note_made",
                           [](std::string_view) { return std::string("X"); });
    // The mark must be checked again at writing, since the collected note still names list 2.
    EXPECT_THROW(write_note(a, note, of(1), "050324", {}), ListTaken);
    // Lists 1 and 6 were free and belong to the failed note; they must end unmarked, or they could
    // not go into a later one.
    EXPECT_EQ(folder.field(archives::Intdis_slot, 1, "pallet_delivery_note_made"), " ");
    EXPECT_EQ(folder.field(archives::Intdis_slot, 6, "pallet_delivery_note_made"), " ");
    // The failed attempt must not use up a document number either.
    EXPECT_EQ(trim(folder.field(archives::Indfat_slot, 1, "doc_count")), "10");
}

}  // namespace
}  // namespace qira::zezirera
