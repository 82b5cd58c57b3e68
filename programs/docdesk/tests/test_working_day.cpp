// A day's work in one run of the program on documents written as the files
// hold them: every key of a stored document's header and of its print
// dialog leaves the document openable again; an unchanged re-save changes
// no byte of the party, the articles or the counters; a cancelled record
// and a converted quote take their new document in their own record.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

// The day's company, customer 1's credit noisy as well.
void company(DocdeskFolder& folder) {
    company_for_a_day(folder);
    write_customer_fields(folder, {{"party_turnover2", " 1888.2999"}});
}

// The header of a new invoice from its number field on: number, suffix,
// date, paid code and note, invoiced mark, customer 1, the header fields up
// to the payment term 1 and on to the first line.
std::vector<Event> invoice_from_the_number(const std::string& number) {
    return typed(number) + enters(1) + typed("150325") + enters(3) + typed("1") + enters(3) + enters(1) +
           typed("1") + enters(3) + typed("0") + enters(1);
}
std::vector<Event> line(const std::string& qty, const std::string& article) {
    return typed(qty) + typed(article) + enters(9);
}

TEST(WorkingDay, EveryKeyOfAStoredDocumentLeavesItOpenable) {
    DocdeskFolder folder("day-keys");
    company(folder);
    const std::vector<std::vector<Event>> steps = {
        keys({Key::F2}) + typed("N"),                      // the print dialog, answer N
        keys({Key::F2, Key::Esc}),                         // left with ESC
        keys({Key::F2, Key::F2, Key::Esc}) + typed("N"),   // transport data
        keys({Key::F2, Key::F3, Key::Esc}) + typed("N"),   // payment method
        keys({Key::F2, Key::F4, Key::Esc}) + typed("N"),   // rounding
        keys({Key::F3}) + typed("N"),                      // cancel, answered N
        keys({Key::F4, Key::Esc, Key::Esc}),               // transform, left
        keys({Key::F9, Key::Esc, Key::Esc}),               // the type list
        keys({Key::F1, Key::Esc}),                         // the lines
        keys({Key::F7, Key::Esc}),                         // import: not into a stored document
        keys({Key::PgDn, Key::Esc}),
        keys({Key::PgUp, Key::Esc}),
    };
    std::vector<Event> script;
    for (const auto& s : steps) script = script + typed("2") + s;
    HeaderRun run(script + typed("2"));
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "File non aperto"));
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "Errore:"));
    EXPECT_EQ(run.state().current_doc, 2);
    EXPECT_EQ(run.at(2, 19, 5), "  102");
    EXPECT_EQ(run.at(14, 50, 17), "Bonifico 30/60/90");
}

TEST(WorkingDay, UnchangedResaveChangesNoByteAndAChangeMovesTheExactDifference) {
    DocdeskFolder folder("day-resave");
    company(folder);
    const auto before = testsupport::folder_files(folder.work());
    HeaderRun resave(typed("2") + keys({Key::F1, Key::F9}) + typed("N"));
    EXPECT_TRUE(testsupport::ever_shown(*resave.backend, "[S/N/P/E/A/X/V/M/F]: ", 40));
    const auto after = testsupport::folder_files(folder.work());
    for (const char* name : {"CLIENT25.001", "ARTICO25.001", "INDFAT25.001", "INTFAT25.001"})
        EXPECT_TRUE(before.at(name) == after.at(name)) << name;

    // One more piece of the first line: 13 x 13.47 less 10 and 5 % is
    // 149.72 where 12 were 138.20, and 11.52 with its 22 % is 14.05 more on
    // the customer's debit, whose older figure takes its cents.
    HeaderRun changed(typed("2") + keys({Key::F1}) + typed("13") + enters(10) + keys({Key::F9}) + typed("N"));
    folder.archive().set_party_type(1);
    const archives::Party p = read(folder, 2, 1, archives::L_2);
    EXPECT_EQ(p.party_turnover1.text, " 3051.07  ");
    EXPECT_EQ(p.party_turnover2.text, " 1888.2999");  // not paid at once: untouched
    EXPECT_EQ(read(folder, 6, 12, archives::L_6).art_stock_unloaded.text.substr(0, 4), " 41 ");
}

TEST(WorkingDay, CancelledRecordIsFilledAgainInItsOwnRecord) {
    DocdeskFolder folder("day-refill");
    company(folder);
    HeaderRun cancel(typed("4") + keys({Key::F3}) + typed("S"));
    ASSERT_EQ(archives::trim(read(folder, 9, 4, archives::L_9).doc_type), "");
    folder.close();
    HeaderRun refill(typed("4") + typed("FT") + invoice_from_the_number("300") + line("2", "12") + keys({Key::F9}) +
                     typed("N"));
    const archives::Indfat c = read(folder, 11, 1, archives::L_11);
    EXPECT_EQ(archives::trim(c.doc_count), "5");
    EXPECT_EQ(archives::trim(c.last_invoice_no), "300");  // counters only grow
    EXPECT_EQ(archives::trim(read(folder, 12, 4, archives::L_12).doc_number), "300");
    EXPECT_EQ(archives::trim(read(folder, 9, 4, archives::L_9).doc_type), "FT");
    EXPECT_EQ(archives::trim(read(folder, 18, archives::document_line_record(4, 1), archives::L_18).line_article),
              "12");
    EXPECT_EQ(archives::whole(read(folder, 12, 6, archives::L_12).doc_number), 0) << "nothing past the count";
}

TEST(WorkingDay, QuoteTurnedIntoAnInvoiceBecomesItsInvoice) {
    DocdeskFolder folder("day-quote");
    company(folder);
    folder.write_document(3, "PX", 71, "150325", 1, {{2, 10, "22", 0, 0, "", "12"}});
    folder.close();
    HeaderRun run(typed("3") + typed("FT") + invoice_from_the_number("42") + keys({Key::F9}) + typed("N"));
    const archives::Indfat c = read(folder, 11, 1, archives::L_11);
    EXPECT_EQ(archives::trim(c.doc_count), "5");
    EXPECT_EQ(archives::trim(c.last_invoice_no), "42");
    EXPECT_EQ(archives::trim(read(folder, 9, 3, archives::L_9).doc_type), "FT");
    EXPECT_EQ(archives::trim(read(folder, 12, 3, archives::L_12).doc_number), "42");
    EXPECT_EQ(read(folder, 6, 12, archives::L_6).art_stock_unloaded.value, 42);  // the quote moved none
}

TEST(WorkingDay, ZeroBalanceShowsNoSign) {
    DocdeskFolder folder("day-balance");
    company(folder);
    write_customer_fields(folder, {{"party_turnover1", " 100.1"}, {"party_turnover2", " 100.1"}});
    HeaderRun run(typed("2"));
    EXPECT_EQ(run.at(12, 39, 1), " ");
    EXPECT_EQ(run.at(12, 48, 10), "      0.00");
}

}  // namespace
}  // namespace qira::documents
