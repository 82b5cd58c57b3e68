// Party records: the country and statistics clean-ups, the additional
// record's carried fuel slots.
#include <gtest/gtest.h>

#include "archives/layouts.h"
#include "archives/numtext.h"

using namespace qira::archives;

// Stores text at fixed offsets of a record, reads it with L_2 or L_22 and compares the resulting
// fields. Two tests also write the fields back with W_2 or W_22 and look at the bytes, which shows
// what a save changes in a stored record.
TEST(PartyLayouts, BlankCountryReadsAndIsWrittenBackAsItaly) {
    Record record(std::string(Party_length, ' '));
    record.set_text(0, 40, "Oleificio Rossi");
    record.set_text(437, 5, "  A1 ");
    Party party;
    L_2(record, party);
    EXPECT_EQ(party.party_country, "IT");
    EXPECT_EQ(party.party_exemption_nature, "A1");
    W_2(party, record);
    EXPECT_EQ(record.text(431, 2), "IT");
    EXPECT_EQ(record.text(437, 5), "A1   ");
    EXPECT_EQ(record.text(0, 15), "Oleificio Rossi");

    record.set_text(431, 2, "FR");
    // Reads into the same party again, so the "IT" from before must give way to the stored
    // country.
    L_2(record, party);
    EXPECT_EQ(party.party_country, "FR");
}

TEST(PartyLayouts, TurnoversReadInDoublePrecision) {
    Record record(std::string(Party_length, ' '));
    record.set_text(292, 10, " 1234567.89");  // cut to 10 characters as the writers store it
    Party party;
    L_2(record, party);
    EXPECT_EQ(party.party_turnover1.text, " 1234567.8");
    // Single precision would hold 1234567.75 here, so the comparison tells the two apart.
    EXPECT_DOUBLE_EQ(party.party_turnover1.value, 1234567.8);
}

TEST(PartyLayouts, NeverWrittenAdditionalRecordReadsBlankWithZeroPrices) {
    PartyAdditional extra;
    L_22(Record(PartyAdditional_length), extra);
    EXPECT_EQ(extra.einv_pec, std::string(40, ' '));
    EXPECT_EQ(extra.transport_price_sender.value, 0);
    EXPECT_EQ(extra.fuel_assigned[9].text, std::string(7, ' '));
}

TEST(PartyLayouts, AllTwentyFuelSlotsAreReadAndWritten) {
    Record record(std::string(PartyAdditional_length, ' '));
    // Three groups of 20 * 7 = 140 bytes lie end to end from 47, 187 and 327. Each slot stores
    // group + slot, so index 9 of the second group holds 196.
    for (size_t group : {47u, 187u, 327u})
        for (size_t slot = 0; slot < 20; ++slot) record.set_text(group + slot * 7, 7, std::to_string(group + slot));
    PartyAdditional extra;
    L_22(record, extra);
    EXPECT_EQ(extra.fuel_withdrawn[9].value, 196);
    EXPECT_EQ(extra.fuel_other[19].value, 346);
    // Only the text is changed, not the value: the text is what W_22 stores.
    extra.fuel_withdrawn[0].text = number_text(500);
    extra.fuel_assigned[19].text = number_text(20);
    Record written = record;
    W_22(extra, written);
    EXPECT_EQ(written.text(187, 7), "500    ");
    EXPECT_EQ(written.text(47 + 19 * 7, 7), "20     ");
    // The third group was not touched and must keep its bytes.
    EXPECT_EQ(written.text(327, 140), record.text(327, 140));
}
