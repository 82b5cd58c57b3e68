/*
 * Prints small books to a file and compares the bytes with the expected printer text. The print()
 * helper runs write_list over the fixture's book and returns the finished file. The tests build
 * their expectations from the same few pieces: margin, rule, page start and at(), which makes one
 * printed line. They cover the alphabetical order, the order by town and the page change.
 */
#include "book_fixture.h"
#include "programs/addrbook/print_list.h"

namespace qira::addrbook {
namespace {

const std::string margin(17, ' ');
const std::string rule = margin + std::string(83, '-') + "\r\n";
// Printer escape sequences that move the cursor to row 0 and column 0.
const std::string page_start = "\x1b&a0R\x1b&a0C";

class PrintListTest : public BookTest {
protected:
    std::string print(PrintOrder order, int page_length) {
        framework::PrintJob job;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(job.open_output(folder / "LASER").ok);
        write_list(job, book.working_count(), [&](long k) { return book.read(k); }, order, page_length);
        // Closed before the file is read back, so that buffered output is on disk.
        job.out.close();
        return file("LASER");
    }
    static std::string at(const std::string& text) { return margin + text + "\r\n"; }
};

TEST_F(PrintListTest, AlphabeticalListGroupsByInitialWithThePhoneSummaries) {
    book.save(1, false, card("ROSSI", "MARIO", "3331234567"));
    Card bianchi = card("BIANCHI", "ANNA", "3339876543");
    bianchi.phones.phone_number[4] = "0801234567";
    book.save(0, true, bianchi);
    book.save(0, true, card("VERDI"));

    std::string expected = page_start + rule + at("B") + at("BIANCHI ANNA" + std::string(18, '.') + " 0801234567  -3339876543  -") +
                           rule + at("R") + at("ROSSI MARIO" + std::string(19, '.') + " 3331234567  -") + rule + at("V") +
                           at("VERDI" + std::string(25, '.') + " ");
    // Nine lines are printed above, so 31 empty ones bring the page to 40 before the closing rule.
    for (int line = 9; line < 40; ++line) expected += "\r\n";
    expected += rule + "\f";
    EXPECT_EQ(print(PrintOrder::alphabetical, 80), expected);
}

TEST_F(PrintListTest, ByTownTheTownLeadsAndTheSecondSummaryHasALineOfItsOwn) {
    Card c = card("NERI", "", "1");
    c.contact.town = "BARI";
    // Line n is stored at index n - 1 and holds its own number as text, so the output shows the
    // order in which the lines are printed.
    for (int line : {2, 3, 4, 5, 6}) c.phones.phone_number[static_cast<size_t>(line - 1)] = std::to_string(line);
    book.save(1, false, c);
    const std::string text = print(PrintOrder::by_town, 80);
    EXPECT_NE(text.find(at("B")), std::string::npos);
    EXPECT_NE(text.find(at("BARI       NERI" + std::string(15, '.') + " 5           -6           -1           -2           -")),
              std::string::npos);
    EXPECT_NE(text.find("\r\n" + std::string(49, ' ') + "3           -4           -\r\n"), std::string::npos);
}

TEST_F(PrintListTest, AFullPageEndsWithAFormFeedAndTheNextRepeatsTheInitial) {
    book.save(1, false, card("A1"));
    for (int i = 2; i <= 5; ++i) book.save(0, true, card("A" + std::to_string(i)));
    const std::string text = print(PrintOrder::alphabetical, 4);
    const std::string page_break = rule + "\f" + page_start + rule + at("A");
    EXPECT_NE(text.find(page_break + at("A3" + std::string(28, '.') + " ")), std::string::npos);
    EXPECT_NE(text.find(page_break + at("A5" + std::string(28, '.') + " ")), std::string::npos);
    // With a page length of 4 a page holds the rule, the initial and two contacts, so five
    // contacts need three pages, each ended by a form feed.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
}

}  // namespace
}  // namespace qira::addrbook
