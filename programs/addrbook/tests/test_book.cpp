/*
 * Checks a book against the raw bytes of its files: how contacts get their numbers, alone, from
 * two open books and from several processes, what a read and a save do to the stored bytes, and
 * what a cancel leaves. Each BookTest starts with book 1 open in a scratch folder, so counts and
 * offsets are known from the start. The last test needs no folder: it builds phone records in
 * memory and looks at the summary made from them.
 */
#include <set>

#include "book_fixture.h"
#include "testsupport/at_once.h"

namespace qira::addrbook {
namespace {

// The stored count stays 0 while contact 1 is saved; only the new contact 2 raises it, and the
// count file then holds the number left-aligned in five places.
TEST_F(BookTest, EmptyBookWorksWithOneSlotAndANewContactRaisesTheCount) {
    EXPECT_EQ(book.stored_count(), 0);
    EXPECT_EQ(book.working_count(), 1);
    // Contact 1 of an empty book is its first slot, not a new contact.
    EXPECT_EQ(book.save(1, false, card("UNO")), 1);
    EXPECT_EQ(book.stored_count(), 0);
    EXPECT_EQ(book.save(2, true, card("ROSSI", "MARIO", "3331234567")), 2);
    EXPECT_EQ(file("INDAGE01"), "2    ");

    // The surname fills bytes 0 to 39 of the 600 and the first name bytes 454 to 473, both padded
    // with blanks.
    const std::string contact = record("AGENDA01", 600, 2);
    EXPECT_EQ(contact.substr(0, 40), "ROSSI" + std::string(35, ' '));
    EXPECT_EQ(contact.substr(454, 20), "MARIO" + std::string(15, ' '));
    const std::string phones = record("AGENDN01", 1000, 2);
    EXPECT_EQ(phones.substr(0, 15), "3331234567     ");
    // The rest of the 1000 bytes must be blanks, not NULs.
    EXPECT_EQ(phones.substr(600), std::string(400, ' '));
}

// The number passed for a new contact is only an offer; the one returned is where it was stored,
// and a caller must go on with that.
TEST_F(BookTest, NewContactTakesTheNumberAfterTheCountAsItStandsAtTheSave) {
    book.save(2, true, card("PRIMO"));
    Book other;
    other.open(1);
    // Both terminals offered contact 3; the second save moves on to 4.
    EXPECT_EQ(other.save(3, true, card("SECONDO")), 3);
    EXPECT_EQ(book.save(3, true, card("TERZO")), 4);
    EXPECT_EQ(book.read(3).contact.surname.substr(0, 7), "SECONDO");
    EXPECT_EQ(book.stored_count(), 4);
}

// Four processes with 25 contacts each store 100, numbered 2 to 101, so the count is 101. Each
// opens a book of its own and offers 0, leaving the number to the save.
TEST_F(BookTest, ProcessesAddingAtOnceGetDistinctNumbers) {
    constexpr int kProcesses = 4, kEach = 25;
    ASSERT_TRUE(testsupport::run_at_once(kProcesses, [&](int p) {
        Book mine;
        mine.open(1);
        for (int i = 0; i < kEach; ++i) mine.save(0, true, card("P" + std::to_string(p) + "-" + std::to_string(i)));
    }));
    // Every contact landed in a record of its own, from 2 on.
    EXPECT_EQ(book.stored_count(), 1 + kProcesses * kEach);
    // Had two processes written to the same record, one name would be lost and the set would hold
    // fewer than 100.
    std::set<std::string> names;
    for (long k = 2; k <= book.stored_count(); ++k) names.insert(archives::trim(book.read(k).contact.surname));
    EXPECT_EQ(names.size(), static_cast<size_t>(kProcesses * kEach));
}

TEST_F(BookTest, ReadTurnsNulsIntoBlanksAndASaveCarriesTheFiller) {
    // Only four places of the record are filled; bytes 494 to 499 belong to the filler, which no
    // field of the card shows.
    std::string stored(600, '\0');
    stored.replace(0, 5, "VERDI");
    stored.replace(454, 4, "LUCA");
    stored.replace(474, 4, "ACME");
    stored.replace(494, 6, "KEEPME");
    testsupport::write_file(folder / "AGENDA01", stored);
    // Opened again because the file was written behind the book's back.
    book.open(1);
    Card c = book.read(1);
    EXPECT_EQ(c.contact.surname, "VERDI" + std::string(35, ' '));
    EXPECT_EQ(c.contact.email, std::string(50, ' '));
    // The names are joined by single blanks, without the padding of their fields: 15 characters,
    // then 25 blanks to fill 40.
    EXPECT_EQ(c.contact.surname_first_name, "VERDI LUCA ACME" + std::string(25, ' '));
    EXPECT_EQ(c.contact.company_first_name, "ACME LUCA VERDI" + std::string(25, ' '));
    c.contact.email = "v@example.it";
    book.save(1, false, c);
    EXPECT_EQ(record("AGENDA01", 600, 1).substr(494, 6), "KEEPME");
}

TEST_F(BookTest, CancelKeepsTheNumberAndBlanksEverythingButZz) {
    Card c = card("ROSSI", "MARIO", "333");
    c.contact.group = "AMICI";
    c.phones.phone_note[3] = "casa";
    book.save(2, true, c);
    const Card cancelled = book.cancel(2);
    EXPECT_TRUE(is_cancelled(cancelled.contact));
    EXPECT_EQ(archives::trim(cancelled.contact.first_name), "");
    EXPECT_EQ(archives::trim(cancelled.phones.phone_number[0]), "");
    EXPECT_EQ(archives::trim(cancelled.phones.phone_note[3]), "");
    const std::string stored = record("AGENDA01", 600, 2);
    // The mark stands twice in the record, at the start and at byte 417.
    EXPECT_EQ(stored.substr(0, 2) + stored.substr(417, 2), "ZZZZ");
    EXPECT_EQ(book.stored_count(), 2);
}

TEST(PhoneSummary, LinesFiveToSevenFirstFourASummaryOnlyNumbersWithAValue) {
    struct Case {
        std::map<int, std::string> lines;
        std::string first, second;
    };
    const std::vector<Case> cases = {
        {{{1, "3339876543"}, {5, "0801234567"}}, "0801234567  -3339876543  -", ""},
        {{{1, "(080) 123"}, {2, "080 123"}}, "080 123     -", ""},
        {{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {8, "8"}}, "5           -1           -2           -3           -",
         "4           -"},
        {{{1, "123456789012345"}}, "123456789012-", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        archives::Record record(1000);
        for (const auto& [line, number] : c.lines) record.set_text(static_cast<size_t>(line - 1) * 15, 15, number);
        Phones phones;
        archives::addrbook::L_3(record, phones);
        EXPECT_EQ(phones.phone_summary[0], c.first);
        EXPECT_EQ(phones.phone_summary[1], c.second);
    }
}

}  // namespace
}  // namespace qira::addrbook
