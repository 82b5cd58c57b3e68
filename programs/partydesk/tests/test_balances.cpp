// The balances window of the registry-code field.
#include <gtest/gtest.h>

#include <string>

#include "archives/record.h"
#include "programs/partydesk/tests/party_folder.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

// Two customers with opening balances of 100 and 50. The second is never opened on the card, so it
// shows whether a step taken from the first reaches the whole archive.
class Balances : public ::testing::Test, protected PartyFolder {
protected:
    void SetUp() override {
        fields(archives::Param_slot, 1, {{"par_mod_oil_packing", "S"}});  // the registry fields are asked
        fields(archives::Party_slot, 1, {{"party_name", "UNO"}, {"party_opening_balance", "       100"}});
        fields(archives::Party_slot, 2, {{"party_name", "DUE"}, {"party_opening_balance", "        50"}});
        party_count(1, 2);
    }
    static std::vector<console::Event> to_balances(const char* code) {
        return typed(code) + keys({Key::Enter, Key::F8});
    }
};

TEST_F(Balances, AmountsGoWithTheCardAndTheBalanceFollows) {
    // The three typed amounts are opening balance, first turnover and second turnover; the balance
    // shown is 200 + 50 - 20 = 230.00. F2 writes the card with them.
    auto sc = run(to_balances("1") + typed("200") + typed("50") + typed("20") + keys({Key::F2, Key::Esc}));
    const archives::Party p = party(1);
    EXPECT_EQ(p.party_opening_balance.value, 200.0f);
    EXPECT_EQ(p.party_turnover1.value, 50.0);
    EXPECT_EQ(p.party_turnover2.value, 20.0);
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "230.00", 38));
    // Left with ESC the card, and so the amounts, are not written.
    run(to_balances("1") + typed("999") + keys({Key::Esc, Key::Esc, Key::Esc}));
    EXPECT_EQ(party(1).party_opening_balance.value, 200.0f);
}

TEST_F(Balances, ClearingEveryOpeningBalanceAsksFirst) {
    // Answering N must leave customer 2 at 50; only the S below clears it.
    run(to_balances("1") + keys({Key::F3}) + typed("N") + keys({Key::Esc, Key::Esc, Key::Esc}));
    EXPECT_EQ(party(2).party_opening_balance.value, 50.0f);
    run(to_balances("1") + keys({Key::F3}) + typed("S"));
    EXPECT_EQ(party(1).party_opening_balance.value, 0.0f);
    // The cleared field is blank in the file, not a written zero, and the rest of the record, here
    // the name, stays.
    EXPECT_EQ(archives::trim(party(2).party_opening_balance.text), "");
    EXPECT_EQ(archives::trim(party(2).party_name), "DUE");
}

}  // namespace
}  // namespace qira::partydesk
