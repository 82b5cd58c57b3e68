// The automatic ISTAT codes of every customer and supplier.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "archives/archive.h"
#include "archives/datafile.h"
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
        fields(archives::Param_slot, 1, {{"par_mod_oil_packing", "S"}});  // the registry fields are asked
        // Postal code, province, ISTAT, region, cadastral code, flag, name.
        town(1, {"ROMA", "RM", "00000", "999999", "120", "H501"});  // no postal code: passed over
        town(2, {"ROMA", "RM", "00100", "058091", "120", "H501"});
        town(3, {"MILANO", "MI", "20100", "015146", "030", "F205"});
        town(4, {"MILANO", "BG", "00100", "016999", "030", "F205"});
        put_party(1, 1, "ROSSI SRL", "roma", "", "01234567890", " ");
        put_party(1, 2, "BIANCHI", "Milano", "RM", "", " ");
        put_party(1, 3, "VERDI ANNA", "MILANO", "", "", "F");
        put_party(1, 4, "NERI", "MILANO", "BG", "", " ");
        put_party(2, 1, "FORNITORE", "ROMA", "", "", "M");
        fields(archives::PartyCounters_slot, 1, {{"party_count", "4"}});
        fields(archives::PartyCounters_slot, 2, {{"party_count", "1"}});
    }
    void put_party(int type, long k, const char* name, const char* town, const char* province, const char* vat,
                   const char* sex) {
        fields(archives::Party_slot, k,
               {{"party_name", name},
                {"party_town", town},
                {"party_province", province},
                {"party_vat_no", vat},
                {"party_sex", sex}},
               type);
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

// The pass itself, without the screen: the customers' codes from the
// table of the fixture.
long customers_pass(const archives::Codes& codes) {
    archives::Archive archive(codes);
    const archives::DataFile towns(archives::file_name(archives::ComInps_slot, codes), archives::ComInps_length);
    return store_istat_codes(archive, 1, towns);
}

// Sees whether the data files write anything.
struct Writes : archives::WriteObserver {
    int count = 0;
    void before_write(const archives::DataFile&, off_t, std::string_view, std::string_view) override { ++count; }
};

TEST_F(IstatCodes, ARunAgainWritesNothingAndTheTownsKeyIsItsFirstTwentyCharacters) {
    town(5, {"SAN GIORGIO DELLA RICHINVELDA", "UD", "33100", "030100", "060", "X999"});
    town(6, {"SAN GIORGIO DELLA RICHINVELDA", "PN", "33095", "093037", "060", "X999"});
    town(7, {"FORL\x8D", "FC", "47121", "040012", "080", "D704"});  // an accent in code page 437
    put_party(1, 1, "UNO", "San Giorgio della Rich.", "PN", "", " ");  // the same 20 characters
    put_party(1, 2, "DUE", "forl\x8D", "", "", " ");                     // the accent as it is
    put_party(1, 3, "TRE", "FORLI'", "", "", " ");                       // not the same name
    fields(archives::PartyCounters_slot, 1, {{"party_count", "3"}});
    EXPECT_EQ(customers_pass(codes), 2);
    EXPECT_EQ(party(1).party_istat, "093037");  // of its province
    EXPECT_EQ(party(2).party_istat, "040012");
    EXPECT_EQ(archives::trim(party(3).party_istat), "");
    const std::string before = record(2, 1, 3 * archives::Party_length, "CLIENT");
    Writes writes;
    archives::WriteObserver* was = archives::set_write_observer(&writes);
    EXPECT_EQ(customers_pass(codes), 0);
    archives::set_write_observer(was);
    EXPECT_EQ(writes.count, 0);
    EXPECT_EQ(record(2, 1, 3 * archives::Party_length, "CLIENT"), before);
}

// Another terminal saving a party (its record locked) when the pass starts:
// the pass waits for it and works on what it saved, so the sex it set stays
// and only the codes are added.
TEST_F(IstatCodes, APartySavedByAnotherTerminalMeanwhileKeepsWhatItSaved) {
    fields(archives::PartyCounters_slot, 1, {{"party_count", "4"}});
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string path = name(2, "CLIENT");
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        archives::DataFile parties(path, archives::Party_length);
        parties.locked_update(3, [&](archives::Record& r) {
            (void)!write(ready[1], "x", 1);
            usleep(200 * 1000);  // the pass starts meanwhile
            documents::set_field(r, archives::Party_slot, "party_sex", "M");
            documents::set_field(r, archives::Party_slot, "party_province", "BG");
        });
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(customers_pass(codes), 3);  // Milano of Rome is no town of the table
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(party(3).party_sex, "M");  // "F" before the other terminal's save
    EXPECT_EQ(party(3).party_istat, "016999");  // the town of the province it saved
    close(ready[0]);
    close(ready[1]);
}

TEST(TownIndexTest, ACodeThatAlreadyMatchesIsKept) {
    std::string records;
    for (const char* t : {"20100MI015146030F205 MILANO", "20100MI015999030F205 MILANO"}) {
        std::string r = t;
        r.resize(archives::ComInps_length, ' ');
        records += r;
    }
    TownIndex towns;
    const uint32_t milano = towns.ask("milano"), marittima = towns.ask("MILANO MARITTIMA"), none = towns.ask("");
    EXPECT_EQ(towns.ask("Milano"), milano);
    towns.take_towns(records);
    EXPECT_EQ(towns.istat_for(milano, "", "015999"), "015999");
    EXPECT_EQ(towns.istat_for(milano, "", "123456"), "015146");
    EXPECT_EQ(towns.istat_for(marittima, "", ""), "");
    EXPECT_EQ(towns.istat_for(none, "", ""), "");
}

}  // namespace
}  // namespace qira::partydesk
