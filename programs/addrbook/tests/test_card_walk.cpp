// The program on the scripted console: the card's keys as a user presses
// them, and what they leave in the book's files.
#include <gtest/gtest.h>
#include <sys/stat.h>


#include "archives/record.h"
#include "programs/addrbook/addrbook.h"
#include "programs/addrbook/book.h"
#include "programs/addrbook/book_list.h"
#include "testsupport/company.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::addrbook {
namespace {

using console::Event;
using console::Key;
using testsupport::operator+;
using testsupport::typed;

std::vector<Event> keys(std::initializer_list<Key> list) {
    std::vector<Event> events;
    for (Key k : list) events.push_back(Event::key_event(k));
    return events;
}
std::vector<Event> times(int n, Key k) {
    std::vector<Event> events;
    for (int i = 0; i < n; ++i) events.push_back(Event::key_event(k));
    return events;
}

class CardWalk : public ::testing::Test {
protected:
    testsupport::WorkAndRoot folders{"qira-addrbook-card"};
    // ESC at the prompt starts a fresh copy of the program: here it finds none.
    testsupport::EnvVar no_programs{"QIRA_BIN_DIR", nullptr};

    void SetUp() override {
        Book book;
        book.open(1);
        Card c;
        c.contact.surname = "ROSSI";
        c.contact.group = "AMICI";
        c.contact.free_text_1 = "tel 0123/456789 fax 0123 987654";
        c.phones.phone_number[2] = "333";
        c.phones.phone_number[3] = "444";
        c.phones.phone_note[2] = "nota3";
        book.save(1, false, c);
        c.contact.surname = "BIANCHI";
        book.save(0, true, c);
    }
    // Runs the program until the keys are used up (the console then closes).
    std::unique_ptr<testsupport::ScriptedConsole> run(std::vector<Event> events) {
        auto sc = std::make_unique<testsupport::ScriptedConsole>(std::move(events), 60, 150);
        AddrBook program(*sc->console, {});
        program.run();
        return sc;
    }
    static Card read(long k) {
        Book book;
        book.open(1);
        return book.read(k);
    }
    static std::string trimmed(const std::string& s) { return archives::trim(s); }
};

TEST_F(CardWalk, PageDownOnAPhoneLineSwapsTheNumbersAndLeavesTheNotes) {
    // Contact 1, Up from the surname to phone line 1, Enter twice to line 2,
    // twice more to line 3, PgDn, then F2 saves.
    run(typed("1") + keys({Key::Up}) + times(4, Key::Enter) + keys({Key::PgDn, Key::F2}));
    const Card c = read(1);
    EXPECT_EQ(trimmed(c.phones.phone_number[2]), "444");
    EXPECT_EQ(trimmed(c.phones.phone_number[3]), "333");
    EXPECT_EQ(trimmed(c.phones.phone_note[2]), "nota3");
    EXPECT_EQ(trimmed(c.phones.phone_note[3]), "");
}

TEST_F(CardWalk, F8FindsThePhonesButOnlyASaveWritesThem) {
    const std::string before = testsupport::read_file("AGENDN01");
    run(typed("1") + keys({Key::F8, Key::Esc}));
    EXPECT_EQ(testsupport::read_file("AGENDN01"), before);
    run(typed("1") + keys({Key::F8, Key::F2}));
    const Card c = read(1);
    EXPECT_EQ(trimmed(c.phones.phone_number[0]), "0123 456789");
    EXPECT_EQ(trimmed(c.phones.phone_number[1]), "0123");
    EXPECT_EQ(trimmed(c.phones.phone_number[2]), "987654");
    EXPECT_EQ(trimmed(c.phones.phone_number[3]), "");
    EXPECT_EQ(trimmed(c.phones.phone_note[2]), "");
}

TEST_F(CardWalk, F12OnTheGroupCancelsTheContactAndKeepsItsNumber) {
    run(typed("2") + times(3, Key::Enter) + keys({Key::F12}));
    const Card c = read(2);
    EXPECT_TRUE(is_cancelled(c.contact));
    EXPECT_EQ(trimmed(c.contact.free_text_1), "");
    EXPECT_EQ(trimmed(c.phones.phone_number[2]), "");
    EXPECT_EQ(testsupport::read_file("INDAGE01"), "2    ");
}

TEST_F(CardWalk, AnEmptySurnameAndAWrongFlagAreRefused) {
    // A new contact: Enter on the empty surname stays; then a surname, and
    // "X" for the private flag is asked again until "s".
    auto sc = run(typed("9") + typed("0") + keys({Key::Enter}) + typed("VERDI") + times(3, Key::Enter) + typed("X") +
                  typed("s") + keys({Key::F2}));
    const Card c = read(3);
    EXPECT_EQ(trimmed(c.contact.surname), "VERDI");
    EXPECT_EQ(c.contact.private_flag, "S");
    EXPECT_EQ(c.contact.phone_flag, "S");  // its default, stored by the F2 on it
    EXPECT_EQ(testsupport::read_file("INDAGE01"), "3    ");
    // 9 is beyond count + 1, X is no answer: a beep each.
    EXPECT_EQ(sc->backend->beeps().size(), 2u);
}

TEST_F(CardWalk, CompactionOnlyWithTheInstallationsCode) {
    run(typed("2") + times(3, Key::Enter) + keys({Key::F12}));  // BIANCHI cancelled
    const std::string before = testsupport::read_file("AGENDA01");
    const auto code_keys = typed("1") + times(6, Key::Enter) + keys({Key::F12}) + typed("K9!");
    // No setting: three keys change nothing.
    run(code_keys);
    EXPECT_EQ(testsupport::read_file("AGENDA01"), before);
    const auto file = folders.root() / "installation.conf";
    testsupport::write_file(file, "addrbook.compaction_code=K9!\n");
    ::chmod(file.c_str(), 0600);
    run(code_keys);
    EXPECT_EQ(testsupport::read_file("INDAGE01"), "1    ");
    EXPECT_EQ(testsupport::read_file("AGENDA01").size(), 600u);
}

TEST_F(CardWalk, F8SetsThePrimaryBookAndNamesTheBooks) {
    // F8 at the prompt: 2 as the primary book, then the name of book 1.
    run(keys({Key::F8}) + typed("02") + typed("Clienti") + typed("olio") + keys({Key::Esc}));
    EXPECT_EQ(testsupport::read_file("AREA"), "2 ");
    EXPECT_EQ(read_book_name(1).book_name, archives::fit("Clienti", 20));
    EXPECT_EQ(read_book_name(1).book_description, archives::fit("olio", 10));
    EXPECT_EQ(read_primary_book(), 2);
    EXPECT_TRUE(std::filesystem::exists("INDAGE02"));
}

TEST_F(CardWalk, F9OnTheTownChoosesFromTheTownTable) {
    const auto to_town = typed("1") + times(8, Key::Enter) + keys({Key::F9});
    // Without the table (neither the folder's nor the suite's): said, and no
    // empty table left behind.
    {
        const testsupport::EnvVar no_suite_table("QIRA_DATA_DIR", "/nonexistent");
        EXPECT_TRUE(testsupport::ever_shown(*run(to_town)->backend, "Elenco dei comuni COM_INPS.TXT non trovato"));
    }
    EXPECT_FALSE(std::filesystem::exists("COM_INPS.TXT"));

    testsupport::write_town_table("COM_INPS.TXT", {{.name = "ANCONA", .province = "AN", .post_code = "60100"},
                                                   {.name = "BARI", .province = "BA", .post_code = "70100"},
                                                   {.name = "ZOAGLI", .province = "GE", .post_code = "16030"}});
    auto sc = run(to_town + keys({Key::Down, Key::Enter, Key::F2}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Comune                                            Zon Addiz"));
    const Card c = read(1);
    EXPECT_EQ(trimmed(c.contact.town), "BARI");
    EXPECT_EQ(c.contact.province, "BA");
    EXPECT_EQ(c.contact.post_code, "70100");
}

}  // namespace
}  // namespace qira::addrbook
