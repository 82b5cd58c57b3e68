// The automatic ISTAT codes of every customer and supplier.
#include <gtest/gtest.h>

#include <string>

#include "archives/record.h"
#include "programs/partydesk/istat_codes.h"
#include "programs/partydesk/tests/party_folder.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

class IstatCodes : public ::testing::Test, protected PartyFolder {
protected:
    void SetUp() override {
        put(7, 1, std::string(99, ' ') + "S", archives::Param_length);  // the registry fields are asked
        // Postal code, province, ISTAT, region, cadastral code, flag, name.
        put(52, 1, "00000RM999999120H501 ROMA", archives::ComInps_length);  // no postal code: passed over
        put(52, 2, "00100RM058091120H501 ROMA", archives::ComInps_length);
        put(52, 3, "20100MI015146030F205 MILANO", archives::ComInps_length);
        put(52, 4, "00100BG016999030F205 MILANO", archives::ComInps_length);
        put_party(1, "CLIENT", "ROSSI SRL", "roma", "", "01234567890", " ");
        put_party(2, "CLIENT", "BIANCHI", "Milano", "RM", "", " ");
        put_party(3, "CLIENT", "VERDI ANNA", "MILANO", "", "", "F");
        put_party(4, "CLIENT", "NERI", "MILANO", "BG", "", " ");
        put_party(1, "FORNIT", "FORNITORE", "ROMA", "", "", "M");
        put(1, 1, "4", 10);
        put(1, 2, "1", 10);
    }
    void put_party(long k, const char* stem, const char* name, const char* town, const char* province,
                   const char* vat, const char* sex) {
        archives::Record r(std::string(archives::Party_length, ' '));
        r.set_text(0, 40, name);
        r.set_text(125, 40, town);
        r.set_text(493, 2, province);
        r.set_text(181, 11, vat);
        r.set_text(495, 1, sex);
        put(2, k, r.bytes(), archives::Party_length, stem);
    }
    // From the card of customer 1 to its ISTAT field, then F9.
    static std::vector<console::Event> to_istat() {
        std::vector<console::Event> events = typed("1");
        for (int i = 0; i < 10; ++i) events = events + keys({Key::Enter});
        return events + keys({Key::F9});
    }
};

TEST_F(IstatCodes, EveryPartyGetsItsTownsCodeAndTheBlankDefaults) {
    run(to_istat() + typed("S") + keys({Key::Enter}));
    const archives::Party firm = party(1);
    EXPECT_EQ(firm.party_istat, "058091");
    EXPECT_EQ(firm.party_nation, "IT");
    EXPECT_EQ(firm.party_state_code, "IT");
    EXPECT_EQ(firm.party_sex, "X");  // a VAT number: a legal person
    EXPECT_EQ(archives::trim(firm.party_macro_area), "");  // customers keep a blank macro-area
    // Milano in the province of Rome is no town of the table.
    EXPECT_EQ(archives::trim(party(2).party_istat), "");
    EXPECT_EQ(archives::trim(party(2).party_nation), "");
    EXPECT_EQ(party(3).party_istat, "015146");
    EXPECT_EQ(party(3).party_sex, "F");
    EXPECT_EQ(party(4).party_istat, "016999");  // the province chooses between two of one name
    EXPECT_EQ(party(4).party_sex, "M");
    const archives::Party supplier = party(1, "FORNIT");
    EXPECT_EQ(supplier.party_istat, "058091");
    EXPECT_EQ(supplier.party_macro_area, "01");
}

TEST_F(IstatCodes, AnsweredNoNothingChangesAndTheCardStays) {
    const std::string before = record(2, 1, archives::Party_length, "CLIENT");
    auto sc = run(to_istat() + typed("X") + typed("N") + keys({Key::Esc, Key::Esc}));
    EXPECT_FALSE(sc->backend->beeps().empty());
    EXPECT_EQ(record(2, 1, archives::Party_length, "CLIENT"), before);
}

TEST(TownIndexTest, ACodeThatAlreadyMatchesIsKept) {
    std::string records;
    for (const char* t : {"20100MI015146030F205 MILANO", "20100MI015999030F205 MILANO"}) {
        std::string r = t;
        r.resize(archives::ComInps_length, ' ');
        records += r;
    }
    const TownIndex towns(records);
    EXPECT_EQ(towns.istat_for("milano", "", "015999"), "015999");
    EXPECT_EQ(towns.istat_for("milano", "", "123456"), "015146");
    EXPECT_EQ(towns.istat_for("MILANO MARITTIMA", "", ""), "");
    EXPECT_EQ(towns.istat_for("", "", ""), "");
}

}  // namespace
}  // namespace qira::partydesk
