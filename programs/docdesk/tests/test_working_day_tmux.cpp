// End-to-end: a working day in one docdesk process on a real terminal, on
// a company the test writes through the layouts: new invoices, reopening,
// printing, a transformed delivery note, a cancelled record filled again,
// unchanged and changed re-saves. After each step the program is still
// there and the records are what the step leaves.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "archives/record.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/tmux_desk.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using desk_testing::at;
using testsupport::TmuxSession;
using namespace desk_testing::typing;

class DayTmux : public desk_testing::DeskWalk {
protected:
    DayTmux() : folder("docdesk-day-tmux") {}

    void write_company() {
        desk_testing::company_for_a_day(folder);
        // Delivery note 3 of article 13.
        folder.write_document(3, "DD", 18, "140325", 1, {{3, 4, "10", 0, 0, "", "13"}});
        folder.close();
    }

    template <typename Fields>
    Fields record(int slot, long k, void (*reader)(const archives::Record&, Fields&, const archives::LayoutContext&)) {
        if (slot == 2) folder.archive().set_party_type(1);
        Fields f = desk_testing::read(folder, slot, k, reader);
        folder.close();
        return f;
    }
    std::string type_of(long n) { return archives::trim(record(9, n, archives::L_9).doc_type); }
    std::string number_of(long n) { return archives::trim(record(12, n, archives::L_12).doc_number); }
    std::string count() { return archives::trim(record(11, 1, archives::L_11).doc_count); }
    std::string debit() { return record(2, 1, archives::L_2).party_turnover1.text; }
    std::string unloaded(long article) { return archives::trim(record(6, article, archives::L_6).art_stock_unloaded.text); }

    desk_testing::DocdeskFolder folder;
};

// From the date field of a new document: date, paid code and note,
// invoiced mark, customer 1, the header fields, payment term `term`,
// agents, destination 0 and reference, on to the first line.
std::vector<std::string> header_from_the_date(const std::string& term) {
    return chars("160325") + enters(4) + chars("1") + enters(5) + chars(term) + enters(4) + chars("0") + enters(2);
}
// A line of `qty` of an article, on to the next line.
std::vector<std::string> line(const std::string& qty, const std::string& article) {
    return chars(qty) + enters(1) + chars(article) + enters(10);
}

TEST_F(DayTmux, ThirtyStepsInOneProcess) {
    write_company();

    TmuxSession s("docdeskday", "desk");
    ASSERT_TRUE(open_desk(s, folder, {"QIRA_DATA_DIR=" + (folder.work() / "nowhere").string()}));
    s.tmux({"set-option", "-w", "-t", "desk", "remain-on-exit", "on"});
    auto alive = [&] { return s.pane("#{pane_dead}") != "1"; };
    const std::string dialog = "[S/N/P/E/A/X/V/M/F]: ";
    const std::string selection = "F3 Modif Data";
    const std::string header = "F2 Stampa Doc";
    auto leave_dialog = [&](const std::string& answer) {
        ASSERT_TRUE(s.shows(dialog)) << s.screen();
        s.keys_one_by_one(chars(answer) + enters(1));
        ASSERT_TRUE(s.shows(selection, dialog)) << s.screen();
        ASSERT_TRUE(alive());
    };
    auto open = [&](const std::string& n, const std::string& shown) {
        s.keys_one_by_one(chars(n) + enters(1));
        ASSERT_TRUE(s.shows(shown)) << s.screen();
        ASSERT_TRUE(s.shows(header)) << s.screen();
        ASSERT_TRUE(alive());
    };

    // 1-3: a new invoice with the three-instalment term, saved, answered N.
    s.keys_one_by_one(enters(1));
    ASSERT_TRUE(s.shows(header)) << s.screen();
    s.keys_one_by_one(enters(3) + header_from_the_date("2"));
    ASSERT_TRUE(s.shows("Fine Docum")) << s.screen();
    s.keys_one_by_one(line("10", "12") + std::vector<std::string>{"F9"});
    leave_dialog("N");
    EXPECT_EQ(count(), "6");
    EXPECT_EQ(type_of(6), "FT");
    EXPECT_EQ(number_of(6), "42");
    EXPECT_EQ(unloaded(12), "50");

    // 4-9: reopened, printed with N, reopened, printed with P, reopened.
    open("6", "Bonifico 30/60/90");
    s.keys_one_by_one({"F2"});
    leave_dialog("N");
    open("6", "Bonifico 30/60/90");
    // P makes the PDF copy; this company has no background page (and the
    // suite's own is kept out of reach), which is said, and the choice is
    // asked again.
    s.keys_one_by_one({"F2"});
    ASSERT_TRUE(s.shows(dialog)) << s.screen();
    s.keys_one_by_one(chars("P") + enters(1));
    ASSERT_TRUE(s.shows("PDF di sfondo non trovato: FATTURA.PDF")) << s.screen();
    s.keys_one_by_one(enters(1));
    leave_dialog("N");
    open("6", "Bonifico 30/60/90");
    EXPECT_EQ(at(s, 2, 19, 5), "   42") << s.row(2);
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows(selection)) << s.screen();

    // 10-12: stored invoice 2 saved again unchanged: no byte of the party,
    // the articles or the counters moves.
    const auto before = testsupport::folder_files(folder.work());
    open("2", "Bonifico 30/60/90");
    s.keys_one_by_one({"F1"});
    ASSERT_TRUE(s.shows("Fine Docum")) << s.screen();
    s.keys_one_by_one({"F9"});
    leave_dialog("N");
    const auto after = testsupport::folder_files(folder.work());
    for (const char* name : {"CLIENT25.001", "ARTICO25.001", "INDFAT25.001"})
        EXPECT_TRUE(before.at(name) == after.at(name)) << name;
    EXPECT_EQ(debit(), " 3159.02  ");  // the older figure took its cents with invoice 42's 122.00

    // 13-17: delivery note 3 transformed into an invoice, saved: the next
    // invoice number, no stock moved again.
    open("3", "Fattur:");
    s.keys_one_by_one({"F4"});
    ASSERT_TRUE(s.shows("Trasformo DD in:")) << s.screen();
    s.keys_one_by_one(chars("FT") + enters(1));
    ASSERT_TRUE(s.shows(header, "Trasformo")) << s.screen();
    s.keys_one_by_one(enters(3) + header_from_the_date(""));
    ASSERT_TRUE(s.shows("Fine Docum")) << s.screen();
    s.keys_one_by_one({"F9"});
    leave_dialog("N");
    EXPECT_EQ(type_of(3), "FT");
    EXPECT_EQ(number_of(3), "43");
    EXPECT_EQ(unloaded(13), "2.5");
    EXPECT_EQ(debit(), " 3359.92  ");  // the invoice's 200.90

    // 18-19: invoice 4 cancelled.
    open("4", "Rossi Mario");
    s.keys_one_by_one({"F3"});
    ASSERT_TRUE(s.shows("Annullo il Documento")) << s.screen();
    s.keys_one_by_one(chars("S") + enters(1));
    ASSERT_TRUE(s.shows(selection, "Annullo")) << s.screen();
    EXPECT_EQ(type_of(4), "");

    // 20-23: a new invoice typed at the cancelled number: it fills record
    // 4, the count stays.
    s.keys_one_by_one(chars("4") + enters(1));
    ASSERT_TRUE(s.shows(header)) << s.screen();
    s.keys_one_by_one(chars("FT") + enters(1) + chars("300") + enters(2) + header_from_the_date("1"));
    ASSERT_TRUE(s.shows("Fine Docum")) << s.screen();
    s.keys_one_by_one(line("2", "13") + std::vector<std::string>{"F9"});
    leave_dialog("N");
    EXPECT_EQ(type_of(4), "FT");
    EXPECT_EQ(number_of(4), "300");
    EXPECT_EQ(count(), "6");
    EXPECT_EQ(debit(), " 3151.42  ");  // invoice 4's 217.30 taken back, invoice 300's 8.80 on

    // 24-26: a line of invoice 2 changed and saved: the debit moves by
    // what the total moved (one more piece of the first line, 14.05).
    open("2", "Bonifico 30/60/90");
    s.keys_one_by_one({"F1"});
    ASSERT_TRUE(s.shows("Fine Docum")) << s.screen();
    s.keys_one_by_one(chars("13") + enters(11) + std::vector<std::string>{"F9"});
    leave_dialog("N");
    EXPECT_EQ(debit(), " 3165.47  ");
    EXPECT_EQ(count(), "6");

    // 27-28: the type typed in the type field, in small letters; ESC drops
    // the new document.
    s.keys_one_by_one(enters(1));
    ASSERT_TRUE(s.shows(header)) << s.screen();
    s.keys_one_by_one(chars("dd") + enters(2));
    ASSERT_TRUE(s.shows("Fattur:")) << s.screen();
    EXPECT_EQ(at(s, 2, 8, 2), "DD") << s.row(2);
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows(selection)) << s.screen();

    // 29-30: F4 at the number prompt prints the last document; ESC ends.
    s.keys_one_by_one({"F4"});
    leave_dialog("N");
    EXPECT_EQ(count(), "6");
    s.keys_one_by_one({"Escape"});
}

}  // namespace
}  // namespace qira::documents
