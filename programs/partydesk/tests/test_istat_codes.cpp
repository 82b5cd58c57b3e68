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
    put(52, 5, "33100UD030100060X999 SAN GIORGIO DELLA RICHINVELDA", archives::ComInps_length);
    put(52, 6, "33095PN093037060X999 SAN GIORGIO DELLA RICHINVELDA", archives::ComInps_length);
    put(52, 7, "47121FC040012080D704 FORL\x8D", archives::ComInps_length);  // an accent in code page 437
    put_party(1, "CLIENT", "UNO", "San Giorgio della Rich.", "PN", "", " ");  // the same 20 characters
    put_party(2, "CLIENT", "DUE", "forl\x8D", "", "", " ");                     // the accent as it is
    put_party(3, "CLIENT", "TRE", "FORLI'", "", "", " ");                       // not the same name
    put(1, 1, "3", 10);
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
    put(1, 1, "4", 10);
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
            r.set_text(495, 1, "M");
            r.set_text(493, 2, "BG");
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
