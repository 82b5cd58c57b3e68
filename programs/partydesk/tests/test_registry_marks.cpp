// The registry codes of the firm's own making and the exclusion from
// sending, over every party of the archive.
#include <gtest/gtest.h>

#include <string>

#include "archives/record.h"
#include "programs/partydesk/tests/party_folder.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

class RegistryMarks : public ::testing::Test, protected PartyFolder {
protected:
    void SetUp() override {
        put(7, 1, std::string(99, ' ') + "S", archives::Param_length);  // the registry fields are asked
        for (long k = 1; k <= 3; ++k) {
            archives::Record r(std::string(archives::Party_length, ' '));
            r.set_text(0, 40, "CLIENTE " + std::to_string(k));
            r.set_text(492, 1, k == 1 ? "X" : k == 2 ? "E" : " ");
            r.set_text(452, 6, "010125");
            put(2, k, r.bytes(), archives::Party_length, "CLIENT");
        }
        put(22, 1, std::string(497, ' ') + "123", archives::PartyAdditional_length, "ALCLIE");
        put(1, 1, "3", 10);
    }
    std::string code(long k) const { return record(22, k, 1000, "ALCLIE").substr(497, 10); }
};

TEST_F(RegistryMarks, OwnCodesFillOnlyTheEmptyOnesAndAzzeraBlanksThemAll) {
    run(typed("1") + keys({Key::Enter, Key::F4}) + typed("S") + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(code(1), archives::fit("123", 10));
    EXPECT_EQ(code(2), archives::fit("20258002", 10));
    EXPECT_EQ(code(3), archives::fit("20258003", 10));
    auto sc = run(typed("1") + keys({Key::Enter, Key::F4}) + typed("X") + typed("A") + keys({Key::Esc, Key::Esc}));
    EXPECT_FALSE(sc->backend->beeps().empty());
    for (long k = 1; k <= 3; ++k) EXPECT_EQ(code(k), std::string(10, ' ')) << k;
}

TEST_F(RegistryMarks, EveryPartyNotSentIsExcludedAndItsDateCleared) {
    std::vector<console::Event> events = typed("1");
    for (int i = 0; i < 8; ++i) events = events + keys({Key::Enter});
    // "N" keeps everything and the card; "S" marks and ends the program.
    run(events + keys({Key::F4}) + typed("N") + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(party(3).party_registry_mark, " ");
    run(events + keys({Key::F4}) + typed("S"));
    EXPECT_EQ(party(1).party_registry_mark, "X");
    EXPECT_EQ(party(1).party_sent_date, "010125");
    EXPECT_EQ(party(2).party_registry_mark, "E");
    EXPECT_EQ(party(3).party_registry_mark, "E");
    EXPECT_EQ(party(3).party_sent_date, "      ");
}

TEST_F(RegistryMarks, SentMarksOfOneDateAreClearedInCustomersAndSuppliers) {
    archives::Record supplier(std::string(archives::Party_length, ' '));
    supplier.set_text(0, 40, "FORNITORE");
    supplier.set_text(492, 1, "X");
    supplier.set_text(452, 6, "010125");
    put(2, 1, supplier.bytes(), archives::Party_length, "FORNIT");
    archives::Record other = supplier;
    other.set_text(452, 6, "020125");
    put(2, 2, other.bytes(), archives::Party_length, "FORNIT");
    put(1, 2, "2", 10);
    std::vector<console::Event> events = typed("1");
    for (int i = 0; i < 8; ++i) events = events + keys({Key::Enter});
    // The work date is offered; a bad date beeps.
    auto sc = run(events + keys({Key::F9}) + typed("320125") + typed("010125") + typed("S"));
    EXPECT_FALSE(sc->backend->beeps().empty());
    EXPECT_EQ(party(1).party_registry_mark, " ");
    EXPECT_EQ(party(1).party_sent_date, "      ");
    EXPECT_EQ(party(2).party_registry_mark, "E");  // not a sent mark
    EXPECT_EQ(party(1, "FORNIT").party_registry_mark, " ");
    EXPECT_EQ(party(2, "FORNIT").party_registry_mark, "X");  // another date
    EXPECT_EQ(party(2, "FORNIT").party_sent_date, "020125");
}

}  // namespace
}  // namespace qira::partydesk
