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
        fields(archives::Param_slot, 1, {{"par_mod_oil_packing", "S"}});  // the registry fields are asked
        for (long k = 1; k <= 3; ++k)
            sent(1, k, "CLIENTE " + std::to_string(k), k == 1 ? "X" : k == 2 ? "E" : " ", "010125");
        fields(archives::PartyAdditional_slot, 1, {{"registry_code", "123"}});
        fields(archives::PartyCounters_slot, 1, {{"party_count", "3"}});
    }
    // Party k of type `type` with its registry mark and the date it was sent.
    void sent(int type, long k, const std::string& name, const char* mark, const char* date) const {
        fields(archives::Party_slot, k,
               {{"party_name", name}, {"party_registry_mark", mark}, {"party_sent_date", date}}, type);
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
    sent(2, 1, "FORNITORE", "X", "010125");
    sent(2, 2, "FORNITORE", "X", "020125");
    fields(archives::PartyCounters_slot, 2, {{"party_count", "2"}});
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
