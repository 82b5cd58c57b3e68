/*
 * Compacts a small book and checks both the files left in the folder and what the book reads and
 * saves afterwards. Each test starts from the five contacts of SetUp, number 3 of them cancelled.
 * The tests take one run to its end, stop one with an exception and have one refused because a
 * second Book is open. The first two also compare the whole folder listing, so a work file left
 * behind makes them fail.
 */
#include <filesystem>

#include "book_fixture.h"

namespace qira::addrbook {
namespace {

class CompactionTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        book.save(0, true, card("ROSSI", "MARIO", "111"));     // 2 (1 is the empty first slot)
        book.save(0, true, card("CANCELLATO", "", "222"));     // 3
        book.save(0, true, card("ZZANELLA", "PIA", "333"));    // 4
        book.save(0, true, card("BIANCHI", "ANNA", "444"));    // 5
        // Fills the empty slot 1 instead of adding a contact, so the book still ends at number 5.
        book.save(1, false, card("PRIMO", "", "000"));
        book.cancel(3);
    }
    std::string book_files() const { return file("INDAGE01") + file("AGENDA01") + file("AGENDN01"); }
    // A set, because a directory is listed in no fixed order.
    std::set<std::string> folder_names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(CompactionTest, DropsOnlyCancelledContactsAndRenumbersTheRest) {
    // A leftover of an interrupted run of this terminal must not reach the book.
    testsupport::write_file(folder / "AGENDAXX01_7", std::string(600 * 9, 'X'));
    // The 7 is also the ending of the leftover's name, so this run meets that file as its own.
    const CompactionResult result = book.compact("7");
    ASSERT_TRUE(result.done) << result.message;
    EXPECT_EQ(result.kept, 4);
    EXPECT_EQ(file("INDAGE01"), "4    ");
    EXPECT_EQ(file("AGENDA01").size(), 4u * 600);
    EXPECT_EQ(file("AGENDN01").size(), 4u * 1000);
    // The old numbers 1, 2, 4 and 5 become 1 to 4 in the same order: old contact 4 is now 3, and
    // nothing is sorted by name.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"PRIMO", "000"}, {"ROSSI", "111"}, {"ZZANELLA", "333"}, {"BIANCHI", "444"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const Card c = book.read(static_cast<long>(i + 1));  // read through the replaced files
        EXPECT_EQ(archives::trim(c.contact.surname), expected[i].first);
        EXPECT_EQ(archives::trim(c.phones.phone_number[0]), expected[i].second);
    }
    EXPECT_EQ(folder_names(), (std::set<std::string>{"INDAGE01", "AGENDA01", "AGENDN01"}));
    // The book goes on working: the next new contact is 5.
    EXPECT_EQ(book.save(0, true, card("NUOVO")), 5);
}

TEST_F(CompactionTest, AFailureBeforeTheReplaceLeavesTheBookWhole) {
    const std::string before = book_files();
    // The callback throws in the middle of the run, and the exception must come out of compact()
    // with the three files unchanged.
    EXPECT_THROW(book.compact("7", [] { throw std::runtime_error("interrotta"); }), std::runtime_error);
    EXPECT_EQ(book_files(), before);
    EXPECT_EQ(folder_names(), (std::set<std::string>{"INDAGE01", "AGENDA01", "AGENDN01"}));
    // Nothing was renumbered, so cancelled contact 3 still takes a number and the next new one is
    // 6, not 5.
    EXPECT_EQ(book.save(0, true, card("DOPO")), 6);
}

TEST_F(CompactionTest, RefusedWhileAnotherTerminalHasTheBookOpen) {
    const std::string before = book_files();
    {
        Book other;
        other.open(1);
        const CompactionResult refused = book.compact("7");
        EXPECT_FALSE(refused.done);
        EXPECT_EQ(refused.message, "Agenda in uso su un altro terminale");
        EXPECT_EQ(book_files(), before);
        // The refused copy still holds the book: the other cannot compact either.
        EXPECT_FALSE(other.compact("8").done);
    }
    // The inner block has ended and destroyed the other Book, so the same call now succeeds.
    EXPECT_TRUE(book.compact("7").done);
}

}  // namespace
}  // namespace qira::addrbook
