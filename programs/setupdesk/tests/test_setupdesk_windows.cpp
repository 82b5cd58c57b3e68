// The windows opened from the first field: categories, the commission grid,
// the invoice comment and the carriers, driven through the scripted console.
#include "programs/setupdesk/tests/setupdesk_fixture.h"

using namespace qira::setupdesk::testing;
using qira::testsupport::ever_shown;
using qira::testsupport::read_file;
using qira::testsupport::typed;

namespace {

std::vector<Event> cleared(int n) { return std::vector<Event>(static_cast<size_t>(n), Event::key_event(Key::Del)); }

}  // namespace

// INDIT's counts of companies, categories and payment terms.
static void company_counts(qira::testsupport::RecordFolder& folders, const char* companies, const char* categories,
                           const char* terms) {
    folders.fields(qira::archives::Indit_slot, 1,
                   {{"indit_companies", companies}, {"indit_counter2", categories}, {"indit_payment_terms", terms}});
    folders.archive().close_all();
}

TEST_F(SetupDeskTest, NewCategoryWrittenAfterItsLastLineAndCounted) {
    company_counts(folders, "2", "0", "5");
    // 0: a new category, number 1; Olive, 12, twenty lines.
    run(keys({Key::F2}) + typed("0") + typed("Olive") + typed("12") + enters(20) + keys({Key::Esc}));
    const std::string categ = read_file("CATEG.DAT");
    ASSERT_EQ(categ.size(), 2000u);
    EXPECT_EQ(categ.substr(0, 5), "Olive");
    EXPECT_EQ(categ.substr(630, 7), "12     ");
    EXPECT_EQ(read_file("INDIT.DAT"), "2   1   5   ");
}

TEST_F(SetupDeskTest, CategoryNumbersBeyondTheNextAreRefusedAndEscapeWritesNothing) {
    folders.fields(qira::archives::Categ_slot, 1, {{"categ_description", "Agrumi"}, {"categ_qli_per_hectare", "3"}});
    folders.fields(qira::archives::Categ_slot, 2, {{"categ_description", "Olive"}, {"categ_qli_per_hectare", "12"}});
    company_counts(folders, "1", "2", "0");
    const std::string two = read_file("CATEG.DAT");
    ASSERT_EQ(two.size(), 4000u);
    // 4 beeps; ESC on line 15 of category 2 after a new description.
    auto& shown = run(keys({Key::F2}) + typed("4") + typed("2") + cleared(5) + typed("Oliva") + enters(15) +
                      keys({Key::Esc, Key::Esc}));
    EXPECT_FALSE(shown.beeps().empty());
    EXPECT_EQ(read_file("CATEG.DAT"), two);
    EXPECT_EQ(read_file("INDIT.DAT"), "1   2   0   ");
}

TEST_F(SetupDeskTest, CommissionCellWrittenAloneAtOnce) {
    // Row 3, column 2 is cell 22.
    run(keys({Key::F4}) + enters(21) + typed("5") + keys({Key::Esc}));
    const std::string provvi = read_file("PROVVI25.001");
    ASSERT_EQ(provvi.size(), 500u);
    EXPECT_EQ(provvi.substr(105, 5), "5    ");
    EXPECT_EQ(provvi.substr(0, 105).find_first_not_of(std::string("\0 ", 2)), std::string::npos);
    // F1 on row 2, column 1 goes back to row 1, column 10 (cell 10).
    run(keys({Key::F4}) + enters(10) + keys({Key::F1}) + typed("7") + keys({Key::Esc}));
    EXPECT_EQ(read_file("PROVVI25.001").substr(45, 5), "7    ");
}

TEST_F(SetupDeskTest, CommentLinesSplitInTwoRecordsAndTheBiogasText) {
    const std::string line(56, 'x');
    run(keys({Key::F5}) + typed(line) + typed("corto") + keys({Key::Esc}));
    const std::string pubbli = read_file("PUBBLI.001");
    EXPECT_EQ(pubbli.substr(8 * 28, 56), line);
    EXPECT_EQ(pubbli.substr(10 * 28, 56), "corto" + std::string(51, ' '));
    // F9 on line 4 rewrites lines 1 to 6; ESC on line 1 keeps them.
    run(keys({Key::F5}) + enters(3) + keys({Key::F9, Key::Esc}));
    EXPECT_EQ(read_file("PUBBLI.001").substr(8 * 28, 52), "Fornitura di Deror di Olive 'SOTTOPRODOTTO' ai sensi");
}

TEST_F(SetupDeskTest, CarriersCountedFromTheFileAndListedByName) {
    // PARAM counts 3 carriers, but this year's file has none: carrier 1 is new.
    folders.fields(qira::archives::Param_slot, 1, {{"par_carrier_count", "3"}});
    folders.archive().close_all();
    const char* names[] = {"Trasporti Zeta", "Autolinee Beta", "Corrieri Alfa"};
    std::vector<Event> events = keys({Key::F6});
    for (const char* name : names) events = events + typed("") + typed(name) + enters(4);
    // The list sorted by name; Corrieri Alfa is carrier 3.
    events = events + keys({Key::F9, Key::Down}) + enters(1);
    auto& shown = run(events);
    const std::string vettor = read_file("VETTOR25.001");
    ASSERT_EQ(vettor.size(), 600u);
    EXPECT_EQ(vettor.substr(400, 13), "Corrieri Alfa");
    EXPECT_EQ(param().substr(184, 5), "3    ");
    // The first row is Autolinee Beta: one row down is Corrieri Alfa.
    EXPECT_EQ(qira::testsupport::shown_at(shown, 6, 19, 13), "Corrieri Alfa");
}
