// The summary, the exchange files, the document list, the clean-up and the
// job cards on the fixture's documents, without the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "framework/dates.h"
#include "programs/docreport/cleanup.h"
#include "programs/docreport/document_list.h"
#include "programs/docreport/exchange_files.h"
#include "programs/docreport/job_cards.h"
#include "programs/docreport/summary.h"
#include "programs/docreport/tests/report_fixture.h"
#include "testsupport/work_folder.h"

namespace qira::docreport {
namespace {

namespace fs = std::filesystem;
using testing::ReportFolder;

// Opens the header, line and party files that the reports read. The clean-up test does not use it
// and opens its own three.
void open_documents(archives::Archive& a) {
    for (int slot : {archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot, archives::Fattur_slot,
                     archives::Fatdor_slot, archives::Party_slot, archives::PartyAdditional_slot})
        a.O(slot);
}

// Readies the fixture for the reports: customer party type, document files, then the party files
// with their counts. It keeps a reference, so the folder must outlive it. Tests that add documents
// do so before building it.
struct Opened {
    explicit Opened(ReportFolder& f) : folder(f), parties(f.archive()) {
        f.archive().set_party_type(1);
        open_documents(f.archive());
        parties.open();
        // Two customers and one supplier, as the fixture writes them; a party added there needs a
        // new count here.
        parties.set_counts(2, 1);
    }
    ReportFolder& folder;
    PartyFiles parties;
};

// Kind T lets every type through and the side stays at its default, customers. The tests then
// narrow one filter at a time or combine a few.
Selection march() {
    Selection s;
    s.from_text = "010324";
    s.to_text = "310324";
    s.range = {framework::DATNUM("010324"), framework::DATNUM("310324")};
    s.kind = 'T';
    return s;
}

// Splits at CR LF and drops whatever follows the last one, so a line without its end is not
// returned. A form feed stays at the front of the line after it.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) lines.push_back(text.substr(at, end - at));
    return lines;
}

// The summary's rows and grand totals: the credit note subtracted, the
// supplier's document on its own side only, totals as the invoice's own
// arithmetic gives them.
TEST(DocumentSummary, RowsAndTotalsOfEachSide) {
    ReportFolder folder("docreport-summary");
    Opened o(folder);
    const fs::path out = folder.work() / "SOMMARIO";
    framework::PrintJob job;
    ASSERT_TRUE(job.open_output(out).ok);
    Selection s = march();
    SummaryHeading heading{"Frantoio Rossi", "Via Etnea 1", "95100 Catania", "095 123456"};
    // Of the six records, document 4 falls out by its side and document 6 by its April date, which
    // leaves four rows.
    const SummaryResult customers = print_summary(folder.archive(), o.parties, 6, s, heading, job, 125);
    job.out.close();
    EXPECT_EQ(customers.rows, 4);
    // The sum is 369.87, with the credit note's 12.20 taken away.
    EXPECT_NEAR(customers.total, 81.80 - 12.20 + 3.77 + 296.50, 0.001);  // DD: 3.09 + 0.68
    // 8.5 in all: the credit note's quantity of 1 is added, unlike its amounts.
    EXPECT_NEAR(customers.quantity, 3 + 1 + 2.5 + 2, 1e-6);
    const std::string text = testsupport::read_file(out);
    EXPECT_NE(text.find("Resoconto Documenti- dal: 01/03/24 al: 31/03/24 (Zona      )"), std::string::npos);
    // Pins the cell widths as well as the values: 50.00 + 20.00 is 70.00 taxable, and 11.00 + 0.80
    // is 11.80 VAT.
    EXPECT_NE(text.find("| 121 A    |05/03/24|FT  |   1 Bianchi Srl                 B01       |     70.00|     11.80|      81.80|"),
              std::string::npos) << text;
    EXPECT_EQ(text.find("Olearia Verdi"), std::string::npos);
    EXPECT_NE(text.find(" TOTALI..."), std::string::npos);

    framework::PrintJob suppliers_job;
    ASSERT_TRUE(suppliers_job.open_output(out).ok);
    s.side = 'F';
    const SummaryResult suppliers = print_summary(folder.archive(), o.parties, 6, s, heading, suppliers_job, 125);
    suppliers_job.out.close();
    // The self-standing supplier document 4 is the single one of type CA, and CA takes its party
    // from the suppliers.
    EXPECT_EQ(suppliers.rows, 1);
    EXPECT_NE(testsupport::read_file(out).find("Olearia Verdi"), std::string::npos);
    // Kind F stands for FT and FD, so the CA document is filtered out even on the supplier side.
    s.kind = 'F';
    EXPECT_EQ(print_summary(folder.archive(), o.parties, 6, s, heading, suppliers_job, 125).rows, 0);
}

TEST(DocumentSummary, FiltersAndAlternativeCodeOrder) {
    ReportFolder folder("docreport-filters");
    Opened o(folder);
    SummaryHeading heading;
    // Prints a whole summary for the selection and returns the number cells of its rows, in
    // printed order.
    const auto rows_of = [&](const Selection& s) {
        framework::PrintJob job;
        EXPECT_TRUE(job.open_output(folder.work() / "SOMMARIO").ok);
        print_summary(folder.archive(), o.parties, 6, s, heading, job, 125);
        job.out.close();
        std::vector<std::string> rows;
        // Rulers begin with "+" and the totals line with a blank, so the bar picks out the table's
        // lines and the "|NDoc" test removes the column heads. Characters 1 to 4 are the
        // right-justified number, hence " 121".
        for (const std::string& l : lines_of(testsupport::read_file(folder.work() / "SOMMARIO")))
            if (l.size() > 30 && l[0] == '|' && l.compare(0, 5, "|NDoc") != 0) rows.push_back(l.substr(1, 4));
        return rows;
    };
    Selection s = march();
    EXPECT_EQ(rows_of(s), (std::vector<std::string>{" 121", "   3", "  56", " 122"}));
    s.by_alt_code = true;  // A01 (customer 2) before B01
    // Customer 1's three documents share the code B01 and keep their record order among
    // themselves.
    EXPECT_EQ(rows_of(s), (std::vector<std::string>{" 122", " 121", "   3", "  56"}));
    s.by_alt_code = false;
    s.zone = "SR2";
    // Zone SR2 belongs to customer 2, whose one document is 122.
    EXPECT_EQ(rows_of(s), (std::vector<std::string>{" 122"}));
    s.zone.clear();
    s.kind = 'F';
    s.suffix = "A";
    // Both filters must hold: 122 is an invoice too but has no suffix.
    EXPECT_EQ(rows_of(s), (std::vector<std::string>{" 121"}));
    s.suffix.clear();
    s.kind = 'D';
    s.party = 2;
    // The one delivery note is customer 1's, so asking for customer 2 leaves no row.
    EXPECT_TRUE(rows_of(s).empty());
}

// The pages break by the length given, each with its heading again.
TEST(DocumentSummary, LongReportsRepeatTheirHeading) {
    ReportFolder folder("docreport-pages");
    // Adds 34 invoices to the four March documents of the customers, which makes the 38 rows
    // counted below.
    for (long n = 7; n <= 40; ++n) folder.document(n, "FT", std::to_string(n + 200).c_str(), "", "150324", 1, {{1, "12", 1, "22"}});
    folder.documents(40);
    Opened o(folder);
    framework::PrintJob job;
    ASSERT_TRUE(job.open_output(folder.work() / "SOMMARIO").ok);
    print_summary(folder.archive(), o.parties, 40, march(), {"Frantoio Rossi", "", "", ""}, job, 20);
    job.out.close();
    const std::string text = testsupport::read_file(folder.work() / "SOMMARIO");
    // Five form feeds against four continued pages: the last feed closes the report and has no
    // heading after it.
    const auto pages = std::count(text.begin(), text.end(), '\f');
    size_t headings = 0;
    // Moving on by one after a hit keeps the search from finding the same heading again.
    for (size_t at = 0; (at = text.find("Resoconto Documenti", at)) != std::string::npos; ++at) ++headings;
    // 38 rows, 10 on a page of 20 under a heading of 9 and over a ruler;
    // the totals' 3 lines do not fit after the last 8.
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(headings, 5u);
    size_t continued = 0;  // pages after the first: form feed, row 0, the heading's row 1
    for (size_t at = 0; (at = text.find("\f\x1B&a1R\x1B&a0CFrantoio Rossi", at)) != std::string::npos; ++at) ++continued;
    EXPECT_EQ(continued, 4u);
}

// RICEZFT and FILCONAD byte for byte at the layout's offsets.
TEST(ExchangeFiles, RecordsAtTheirOffsets) {
    // Checks customer 1's March documents field by field. A shift of one byte in any earlier field
    // would move the later ones off their offsets.
    ReportFolder folder("docreport-exchange");
    Opened o(folder);
    ExchangeRequest request{1, {framework::DATNUM("010324"), framework::DATNUM("310324")}, "FORN123", "  CLI9"};
    const ExchangeFiles files = build_exchange_files(folder.archive(), o.parties, 6, request);
    ASSERT_TRUE(files.refusal.empty()) << files.refusal;
    EXPECT_EQ(files.documents, 2);  // FT 121 and DD 56; the NC is neither
    // A record is 249 characters and CR LF, 251 bytes, and there is one for each of the two
    // documents.
    ASSERT_EQ(files.ricezft.size(), 2u * 251);
    const std::string r = files.ricezft.substr(0, 251);
    // Both chain codes are right-justified in 17 places: 10 blanks before the 7 characters of
    // FORN123, and 13 before CLI9.
    EXPECT_EQ(r.substr(0, 17), std::string(10, ' ') + "FORN123");
    EXPECT_EQ(r.substr(17, 17), std::string(13, ' ') + "CLI9");
    EXPECT_EQ(r.substr(34, 2), "FA");
    EXPECT_EQ(r.substr(36, 7), "121    ");
    EXPECT_EQ(r.substr(58, 8), "20240305");
    // Amounts are whole cents filled with zeros to 13 digits, so 81.80 becomes 8180.
    EXPECT_EQ(r.substr(66, 13), "0000000008180");
    // A VAT group is 34 characters: taxable (13), rate in tenths (3), five blanks, tax (13). Here
    // 20.00 at "040", which is 4.0 %, gives 0.80.
    EXPECT_EQ(r.substr(79, 13) + r.substr(92, 3) + r.substr(95, 5) + r.substr(100, 13),
              "0000000002000040     0000000000080");
    // The second group starts 34 further on, at 113, with 50.00 at 22.0 % and 11.00 of tax. The
    // lower rate comes first, although the invoice lists the 22 % line before it.
    EXPECT_EQ(r.substr(113, 13) + r.substr(126, 3) + r.substr(134, 13), "00000000050002200000000001100");
    // The three groups left, at 147, 181 and 215, must still be written, with zeros for the
    // numbers and blanks between.
    for (size_t e = 147; e < 249; e += 34)
        EXPECT_EQ(r.substr(e, 34), "0000000000000000     0000000000000") << e;
    EXPECT_EQ(r.substr(249), "\r\n");
    EXPECT_EQ(files.ricezft.substr(251 + 34, 2), "FA");  // the delivery note too

    const std::vector<std::string> f = lines_of(files.filconad);
    ASSERT_EQ(files.filconad.size(), 5u * 130);  // 01 + 2 lines, 01 + 1 line (the text line has no quantity)
    // The record starts with its type 01, the document's place in the file in two digits and 001;
    // the number and the date as DDMMYY follow.
    EXPECT_EQ(f[0].substr(0, 19), "0101001121   050324");
    EXPECT_EQ(f[0].substr(31, 31), "        FORN123            CLI9");
    EXPECT_EQ(f[0].substr(93, 4), "FEUR");
    EXPECT_EQ(f[1].substr(0, 7), "0201001");
    EXPECT_EQ(f[1].substr(7, 15), std::string(13, ' ') + "12");
    // Quantity in hundredths (7 digits), then price and amount in thousandths (9 digits each):
    // 2.00, 25.000 and 50.000.
    EXPECT_EQ(f[1].substr(54, 25), "0000200000025000000050000");
    EXPECT_EQ(f[1].substr(79, 9), "0000 22 1");
    EXPECT_EQ(f[3].substr(0, 7), "0102001");
    // The amount stays at 3.085 here and is not rounded to cents.
    EXPECT_EQ(f[4].substr(54, 25), "0000250000001234000003085");  // 2.5 x 1.234
    EXPECT_EQ(f[4].size(), 128u);
}

// What the formats cannot hold refuses the whole run, the document named;
// an exact total of any size in whole cents.
TEST(ExchangeFiles, ExactCentsAndRefusals) {
    {
        // Digits only, whatever the size: the amount to pay the invoice
        // shows (single precision keeps 7 digits of 123,456.78).
        ReportFolder folder("docreport-cents");
        folder.document(7, "FT", "300", "", "150324", 1, {{1, "12", 12345.67F, "N4"}});
        folder.document(8, "FT", "301", "", "150324", 1, {{1, "12", 123456.78F, "N4"}});
        folder.documents(8);
        Opened o(folder);
        // The range is one day, the 15th, on which none of the fixture's own documents falls, so
        // the file holds documents 7 and 8 alone.
        ExchangeRequest request{1, {framework::DATNUM("150324"), framework::DATNUM("150324")}, "A", "B"};
        const ExchangeFiles files = build_exchange_files(folder.archive(), o.parties, 8, request);
        ASSERT_TRUE(files.refusal.empty()) << files.refusal;
        // The expected total equals the line's amount, so code N4 adds no VAT.
        EXPECT_EQ(files.ricezft.substr(66, 13), "0000001234567");
        archives::Intfat i;
        archives::Tipfat t;
        archives::Datfat d;
        documents::read_headers(folder.archive(), 8, i, t, d);
        // Thirteen digits and the closing null fit in the 16 bytes.
        char cents[16];
        std::snprintf(cents, sizeof cents, "%013lld",
                      std::llround(documents::stored_to_pay(folder.archive(), 8, i, t, d) * 100.0));
        // The expected cents come from the amount to pay stored for the invoice, since a float
        // cannot hold 123456.78 exactly. The check after it fixes the leading digits independently
        // of that function.
        EXPECT_EQ(files.ricezft.substr(251 + 66, 13), cents);
        EXPECT_EQ(files.ricezft.substr(251 + 66, 9), "000001234");
    }
    {
        ReportFolder folder("docreport-negative");
        // 10.00 less 20.00 leaves -10.00, and the zero-filled digits have no place for a sign.
        folder.document(7, "FT", "301", "", "150324", 1, {{1, "12", 10, "22"}, {-2, "12", 10, "22"}});
        folder.documents(7);
        Opened o(folder);
        ExchangeRequest request{1, {framework::DATNUM("150324"), framework::DATNUM("150324")}, "A", "B"};
        const ExchangeFiles files = build_exchange_files(folder.archive(), o.parties, 7, request);
        // The message has to give type, number and date, so that the user can find the document.
        EXPECT_NE(files.refusal.find("FT 301 del 15/03/24"), std::string::npos) << files.refusal;
        // A refusal leaves both texts empty, so no half-built file can be written from them.
        EXPECT_TRUE(files.ricezft.empty());
        EXPECT_TRUE(files.filconad.empty());
    }
    {
        ReportFolder folder("docreport-hundred");
        // Documents 7 to 106 are a hundred delivery notes, one more than the file's two-digit
        // document number can count.
        for (long n = 7; n <= 106; ++n) folder.document(n, "DD", std::to_string(n).c_str(), "", "150324", 2, {{1, "12", 1, "22"}});
        folder.documents(106);
        Opened o(folder);
        // With zeros for both dates the March documents must still be taken, or the limit would
        // never be reached.
        ExchangeRequest request{2, {0, 0}, "A", "B"};
        const ExchangeFiles files = build_exchange_files(folder.archive(), o.parties, 106, request);
        EXPECT_NE(files.refusal.find("Piu' di 99 documenti"), std::string::npos) << files.refusal;
    }
}

// Both files written and copied, or none replaced when a step fails.
TEST(ExchangeFiles, WrittenWholeAndCopiedOrNotAtAll) {
    testsupport::WorkAndRoot folder("docreport-copies");
    ExchangeFiles files;
    files.ricezft = "NUOVO R\r\n";
    files.filconad = "NUOVO F\r\n";
    ExchangeTargets targets{folder.work() / "RICEZFT.TXT", folder.work() / "FILCONAD.TXT", folder.root() / "C" / "1OLV"};
    std::string message;
    // The first call succeeds and leaves known contents in place, against which the failed call is
    // compared further down.
    ASSERT_TRUE(write_exchange_files(files, targets, message)) << message;
    EXPECT_EQ(testsupport::read_file(targets.folder / "RICEZFT.TXT"), files.ricezft);
    EXPECT_EQ(testsupport::read_file(targets.folder / "FILCONAD.TXT"), files.filconad);
    EXPECT_EQ(testsupport::read_file(targets.ricezft), files.ricezft);

    // The chain's FILCONAD.TXT is a folder: nothing is replaced anywhere.
    fs::remove(targets.folder / "FILCONAD.TXT");
    fs::create_directory(targets.folder / "FILCONAD.TXT");
    // The entry inside makes the folder non-empty, so it cannot simply be removed or replaced by a
    // file.
    fs::create_directory(targets.folder / "FILCONAD.TXT" / "x");
    ExchangeFiles newer{"ALTRO R\r\n", "ALTRO F\r\n", 1, {}};
    EXPECT_FALSE(write_exchange_files(newer, targets, message));
    EXPECT_NE(message.find("FILCONAD.TXT"), std::string::npos) << message;
    // The work folder's file and the chain's copy must both keep the first run's text, though it
    // is the other file that fails.
    EXPECT_EQ(testsupport::read_file(targets.ricezft), files.ricezft);
    EXPECT_EQ(testsupport::read_file(targets.folder / "RICEZFT.TXT"), files.ricezft);
    // A failed run must also clear its temporary files from the work folder.
    for (const auto& entry : fs::directory_iterator(folder.work()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// The list takes customers and suppliers together, unlike the summary with its single side, and
// leaves out the delivery note.
TEST(DocumentList, ColumnsAmountsAndSigns) {
    ReportFolder folder("docreport-list");
    Opened o(folder);
    const DocumentList list = build_document_list(folder.archive(), o.parties, 6,
                                                  {framework::DATNUM("010324"), framework::DATNUM("310324")});
    const std::vector<std::string> rows = lines_of(list.text);
    ASSERT_EQ(rows.size(), 5u);  // header, FT 121, NC 3, CA 7, FT 122
    EXPECT_EQ(rows[0], kDocumentListHeader);
    // 22 commas make 23 columns. The second customer's name and the address contain commas in the
    // archive, and one left in would raise the count.
    for (const std::string& row : rows) EXPECT_EQ(std::count(row.begin(), row.end(), ','), 22) << row;
    // After the total come the 5 % taxable and tax, both zero here; the 4 % and 22 % amounts stand
    // before it.
    EXPECT_EQ(rows[1], "FT,121,050324,   1,Bianchi Srl,Via Roma 3,96017,Noto,01234567890,,0.00,,20.00,0.80,0.00,0.00,"
                       "50.00,11.00,,30/04/24,81.80,0.00,0.00");
    // A credit note has its taxable, tax and total all turned negative.
    EXPECT_NE(rows[2].find(",-10.00,-2.20,,30/04/24,-12.20,"), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find("Olearia Verdi"), std::string::npos);
    EXPECT_NE(rows[4].find(",ROSSI BIANCHI SNC,"), std::string::npos) << rows[4];
    // Invoice 122 fills the last two columns: 50.00 at 5 % is 2.50.
    EXPECT_TRUE(rows[4].ends_with(",296.50,50.00,2.50")) << rows[4];
    // With no document in the range the text is empty, without even the header line.
    EXPECT_TRUE(build_document_list(folder.archive(), o.parties, 6, {framework::DATNUM("010124"), framework::DATNUM("020124")})
                    .text.empty());
}

TEST(CodeCleanup, OnlyWhatNeedsItIsWritten) {
    ReportFolder folder("docreport-cleanup");
    archives::Datfat digit;
    // A reason made of digits is one the clean-up must clear; the fixture's "A12" on the other
    // documents must stay.
    digit.doc_reason = "123";
    folder.put(archives::Datfat_slot, 2, digit, archives::W_14);
    archives::Fatdor lower;
    // The lower-case code is expected to be cleared, not turned into "C1".
    lower.line_oil_kind = "c1";
    folder.put(archives::Fatdor_slot, archives::document_line_record(1, 2), lower, archives::W_19);
    // Document 3's text line (no quantity, no article) keeps no code.
    const long text_line = archives::document_line_record(3, 2);
    // The files are closed before their bytes are read, and the three that the clean-up works on
    // are opened again afterwards.
    folder.archive().close_all();
    const std::string before = testsupport::read_file(folder.work() / "FATDOR24.001");
    archives::Archive& a = folder.archive();
    for (int slot : {archives::Datfat_slot, archives::Fattur_slot, archives::Fatdor_slot}) a.O(slot);
    // With false the call counts what it would change and writes nothing, which the byte
    // comparison below confirms.
    const CleanupCount planned = clean_codes(a, 6, false);
    EXPECT_EQ(planned.headers, 1);
    // The two lines are the lower-case code just written and the "C1" on document 3's text line.
    EXPECT_EQ(planned.lines, 2);
    EXPECT_EQ(testsupport::read_file(folder.work() / "FATDOR24.001"), before);
    const CleanupCount done = clean_codes(a, 6, true);
    EXPECT_EQ(done.headers, 1);
    EXPECT_EQ(done.lines, 2);
    EXPECT_EQ(archives::trim(folder.field(archives::Datfat_slot, 2, "doc_reason")), "");
    EXPECT_EQ(archives::trim(folder.field(archives::Datfat_slot, 1, "doc_reason")), "A12");
    EXPECT_EQ(archives::trim(folder.field(archives::Fatdor_slot, archives::document_line_record(1, 2), "line_oil_kind")), "");
    EXPECT_EQ(archives::trim(folder.field(archives::Fatdor_slot, text_line, "line_oil_kind")), "");
    EXPECT_EQ(archives::trim(folder.field(archives::Fatdor_slot, archives::document_line_record(1, 1), "line_oil_kind")), "C1");
    // A second run finds nothing left to change.
    EXPECT_EQ(clean_codes(a, 6, true).lines, 0);
    a.close_all();
    const std::string after = testsupport::read_file(folder.work() / "FATDOR24.001");
    EXPECT_EQ(after.size(), before.size());  // no record added past the end
}

// A card shown as new whose number another terminal took meanwhile is saved
// under the next one; the count only grows.
TEST(JobCards, NewCardNumberTakenAtItsSave) {
    ReportFolder folder("docreport-cards");
    archives::Archive& a = folder.archive();
    a.O(kJobCardCounter);
    a.O(kJobCards);
    EXPECT_EQ(job_card_count(a), 0);
    JobCard card;
    // The profit checked below is 300 less the costs of 100 and 50.5, which is 149.5.
    card.values = {100, 50.5, 0, 0, 0, 300, 0, 0, 0, 0};
    card.notes[0] = "Partita olive 2024";
    long n = 1;
    bool is_new = true;
    // The number and the new flag are passed as variables because the save may change both: it can
    // move the card to another number, and it clears the flag.
    save_job_card(a, n, is_new, card);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(is_new);
    EXPECT_EQ(job_card_count(a), 1);
    EXPECT_EQ(read_job_card(a, 1), card);
    EXPECT_DOUBLE_EQ(card.profit(), 149.5);

    // Two terminals both show card 2 as new. The first to save gets 2, and the second is moved to
    // 3 and does not overwrite it.
    long other = 2, mine = 2;
    bool other_new = true, mine_new = true;
    save_job_card(a, other, other_new, card);
    save_job_card(a, mine, mine_new, card);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(mine, 3);
    EXPECT_EQ(job_card_count(a), 3);
    // The values are stored as text one after another, the first in the opening 13 characters.
    EXPECT_EQ(archives::trim(folder.field(kJobCards, 1, "card_values").substr(0, 13)), "100.00");
}

}  // namespace
}  // namespace qira::docreport
