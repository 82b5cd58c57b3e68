// The texts the card and the search make of a contact: the phones found in
// its free texts, the search lines, the town list lines.
#include "book_fixture.h"
#include "programs/addrbook/phone_extraction.h"
#include "programs/addrbook/text_search.h"
#include "programs/addrbook/town_list.h"
#include "testsupport/company.h"

namespace qira::addrbook {
namespace {

// Drops the empty places and keeps the order, so a test can list just the numbers it expects.
std::vector<std::string> found(const std::array<std::string, 20>& phones) {
    std::vector<std::string> out;
    for (const std::string& p : phones)
        if (!p.empty()) out.push_back(p);
    return out;
}

TEST(PhoneExtraction, DigitsMakeNumbersSlashBecomesBlankAnythingElseCloses) {
    Contact c;
    // The slash keeps "0123/456789" together as one number, while the blank in "0123 987654" makes
    // two.
    c.free_text_1 = "tel 0123/456789 fax 0123 987654";
    EXPECT_EQ(found(extract_phones(c)), (std::vector<std::string>{"0123 456789", "0123", "987654"}));

    // Each text is closed at its end; the texts go in their order.
    Contact d;
    // Filled in the reverse of the scanning order, so the result can only come from the scan. "9/"
    // keeps the blank its slash became, as a finished number is not trimmed.
    d.note[2] = "ult. 5";
    d.free_text_2 = "12";
    d.free_text_1 = "9/";
    EXPECT_EQ(found(extract_phones(d)), (std::vector<std::string>{"9 ", "12", "5"}));

    Contact many;
    // Twenty-five numbers of one digit each: the twentieth is 19 % 10, so "9" is the last one kept
    // and the other five are dropped.
    for (int i = 0; i < 25; ++i) many.note[0] += std::to_string(i % 10) + " ";
    const auto phones = extract_phones(many);
    EXPECT_EQ(found(phones).size(), 20u);
    EXPECT_EQ(phones[19], "9");
}

TEST(TextSearch, OneLinePerMatchingFieldCaseCounts) {
    Card card;
    card.contact.surname = archives::fit("ROSSI MARIO E FIGLI DI GIUSEPPE", 40);
    card.contact.email = archives::fit("rossi@ROSSI.it", 50);
    card.phones.phone_note[4] = archives::fit("rossi casa", 15);
    // The surname matches, and the email through its capital letters; the note in small letters
    // does not.
    const auto lines = search_lines(card, "ROSSI");
    ASSERT_EQ(lines.size(), 2u);
    // A surname match is led by 29 characters of the surname, an email match by 25.
    EXPECT_EQ(lines[0], card.contact.surname.substr(0, 29) + " " + card.contact.surname);
    EXPECT_EQ(lines[1], card.contact.surname.substr(0, 25) + " " + card.contact.email);
    EXPECT_EQ(search_lines(card, "rossi casa").size(), 1u);
    EXPECT_TRUE(search_lines(card, "Rossi").empty());
}

TEST(TownList, LineHasTheColumnsOfTheTitleAndAChoiceFillsTheContact) {
    const archives::Record town =
        testsupport::town_record({.name = "BARI", .province = "BA", .post_code = "70100", .istat_code = "072006",
                                  .region = "16", .cadastral_code = "A662", .extra = "ADD", .zone = "ZN"});
    // Byte B3 is the upright bar of code page 437. The literals are split after it because a
    // following A, B or digit would be read as part of the hex escape.
    EXPECT_EQ(town_line(town), archives::fit("BARI", 49) + "\xB3ZN \xB3" "ADD   \xB3" "BA\xB3" "16 \xB3" "70100\xB3" "072006\xB3" "A662 ");
    Contact c;
    take_town(town, c);
    // The name takes 49 places in the list line but 30 in the contact.
    EXPECT_EQ(c.town, archives::fit("BARI", 30));
    EXPECT_EQ(c.province, "BA");
    EXPECT_EQ(c.post_code, "70100");
}

TEST_F(BookTest, TownListHasAsManyLinesAsTheTableHasRecords) {
    // Three records with nothing filled in: they still count, so no line is left out for being
    // blank.
    testsupport::write_town_table(folder / "COM_INPS.TXT", {{}, {}, {}});
    EXPECT_EQ(town_lines(archives::DataFile(folder / "COM_INPS.TXT", 103)).size(), 3u);
}

}  // namespace
}  // namespace qira::addrbook
