// The side records of a party on the scripted console: advances and their
// booking, the "Par Velbo" setting, the notes card, the farm-shop forms and
// the pickups plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "archives/record.h"
#include "programs/partydesk/notes_card.h"
#include "programs/partydesk/pickup_days.h"
#include "programs/partydesk/tests/party_folder.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

class SideRecords : public ::testing::Test, protected PartyFolder {
protected:
    void SetUp() override {
        write_party(1, 1, "ROSSI MARIO");
        write_party(1, 2, "VERDI SRL");
        party_count(1, 2);
    }
    std::string advance(long k) const { return record(34, k, 100, "ACCCLI"); }
};

// Advance screen keys: a new advance (Enter), its party, the work date,
// amount, kind and note.
std::vector<console::Event> new_advance(const char* party, const char* amount) {
    return keys({Key::Enter}) + typed(party) + keys({Key::Enter}) + typed(amount) + typed("A") + typed("ACCONTO");
}

TEST_F(SideRecords, AdvanceIsBookedAndMovedBetweenParties) {
    run(keys({Key::F2}) + new_advance("1", "100") + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(advance(1).substr(0, 5), "1    ");
    EXPECT_EQ(advance(1).substr(5, 6), "010125");  // the work date
    EXPECT_EQ(advance(1).substr(11, 10), archives::fit("100", 10));
    EXPECT_EQ(advance(1).substr(21, 8), "AACCONTO");
    EXPECT_EQ(archives::trim(party(1).party_turnover2.text), "100");
    EXPECT_EQ(record(1, 1, 10).substr(5, 5), "1    ");

    // The same advance changed to 80 and party 2: party 1 gets back to 0.
    run(keys({Key::F2}) + typed("1") + typed("2") + keys({Key::Enter}) + typed("80") +
        keys({Key::Enter, Key::Enter, Key::Esc, Key::Esc}));
    EXPECT_EQ(party(1).party_turnover2.text.substr(0, 2), " 0");
    EXPECT_EQ(party(2).party_turnover2.text.substr(0, 3), " 80");
    EXPECT_EQ(record(1, 1, 10).substr(5, 5), "1    ");
    EXPECT_EQ(archives::trim(party(1).party_name), "ROSSI MARIO");  // only the balance field changed
}

TEST_F(SideRecords, AdvanceLeftBeforeItsNoteWritesNothingAndBadValuesBeep) {
    auto sc = run(keys({Key::F2, Key::Enter}) + typed("9") + typed("1") + keys({Key::Enter}) + typed("50") +
                  typed("X") + typed("C", Key::Esc) + keys({Key::Esc, Key::Esc}));
    EXPECT_GE(sc->backend->beeps().size(), 2u);  // party 9 and kind "X"
    EXPECT_FALSE(written(34, 1, 100, "ACCCLI"));
    EXPECT_EQ(record(1, 1, 10).substr(5, 5), std::string(5, ' '));
    EXPECT_TRUE(archives::trim(party(1).party_turnover2.text).empty());
}

TEST_F(SideRecords, SuppliersAdvancesGoToTheirDebit) {
    fields(archives::Menu_slot, 1, {{"console_menu_state", "   0"}, {"archive_mode", "   3"}});
    write_party(2, 1, "FORNITORE UNO");
    party_count(2, 1);
    run(keys({Key::F2}) + new_advance("1", "40") + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(archives::trim(party(1, "FORNIT").party_turnover1.text), "40");
    EXPECT_TRUE(archives::trim(party(1, "FORNIT").party_turnover2.text).empty());
    EXPECT_EQ(record(1, 2, 10).substr(5, 5), "1    ");
}

TEST_F(SideRecords, ParVelboChangesOnlyItsBytesOfTheStoredSettings) {
    // A record that the settings' reader would normalise (a first byte
    // other than "E", a blank PDF command, flags other than S/N): written
    // back from memory it would change beyond the folder.
    fields(archives::Param_slot, 1, {{"par_0", "Z"}, {"par_ean_on_invoice", "Z"}, {"par_mod_deliveries", "Q"}});
    const std::string stored = record(7, 1, archives::Param_length);
    run(keys({Key::F2, Key::F8}) + typed("C:\\VELBO") + keys({Key::Esc, Key::Esc}));
    archives::Record expected(stored);
    documents::set_field(expected, archives::Param_slot, "par_velbo_folder", "C:\\VELBO");
    EXPECT_EQ(record(7, 1, archives::Param_length), expected.bytes());
    // ESC on the folder writes nothing.
    put(7, 1, stored, archives::Param_length);
    run(keys({Key::F2, Key::F8}) + typed("ALTRO", Key::Esc) + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(record(7, 1, archives::Param_length), stored);
}

TEST_F(SideRecords, NotesLineWithVatAndItsTotals) {
    auto sc = run(typed("1") + keys({Key::F2}) + typed("CONCIME") + typed("50") + typed("22") + typed("") +
                  typed("X") + typed("") + keys({Key::Esc, Key::Esc, Key::Esc}));
    const std::string line = record(33, 1, 50, "NOTCLI$");
    EXPECT_EQ(line.substr(0, 7), "CONCIME");
    EXPECT_EQ(line.substr(30, 10), archives::fit("50", 10));
    EXPECT_EQ(line.substr(41, 1), "X");
    EXPECT_EQ(line.substr(43, 2), "22");
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "     50.00", 23));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "     11.00", 23));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "     61.00", 23));
    // Party 2's lines start at record 21.
    run(typed("2") + keys({Key::F2}) + typed("SEME") + typed("10") + typed("") + typed("") + typed("") + typed("") +
        keys({Key::Esc, Key::Esc, Key::Esc}));
    EXPECT_EQ(record(33, 21, 50, "NOTCLI$").substr(0, 4), "SEME");
}

TEST_F(SideRecords, NotesMarksRefusedAndCardClearedKeepingTheSpareBytes) {
    fields(archives::PartyNote_slot, 2,
           {{"note_text", "VECCHIA"},
            {"note_amount", "5"},
            {"note_flag1", "X"},
            {"note_flag2", "X"},
            {"note_flag3", "X"},
            {"note_vat_rate", "1"},
            {"note_spare", "SPARE"}});
    auto sc = run(typed("1") + keys({Key::F2}) + typed("CONCIME") + typed("50") + typed("") + typed("x") +
                  keys({Key::Esc}) + keys({Key::F2}) + keys({Key::F3}) + typed("S") + keys({Key::Esc, Key::Esc}));
    EXPECT_FALSE(sc->backend->beeps().empty());
    const std::string cleared = record(33, 2, 50, "NOTCLI$");
    EXPECT_EQ(cleared.substr(0, 45), std::string(45, ' '));
    EXPECT_EQ(cleared.substr(45, 5), "SPARE");
    // The line left with ESC at a mark was never written.
    EXPECT_EQ(record(33, 1, 50, "NOTCLI$").substr(0, 7), std::string(7, ' '));
}

TEST_F(SideRecords, NewCardHasNoSideRecordsUntilSaved) {
    auto sc = run(keys({Key::Enter, Key::F9, Key::Esc, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Salvare prima la scheda (F2)"));
    EXPECT_FALSE(written(21, 3, 200));
}

TEST(NoteTotals, OneLinePerPartyWithTheirPaidPart) {
    archives::PartyNote paid, open;
    paid.note_amount = {"50", 50};
    paid.note_vat_rate = {"22", 22};
    paid.note_flag2 = "X";
    open.note_amount = {"10", 10};
    const std::string text = note_totals_text({{"ROSSI MARIO", {paid, open}}});
    EXPECT_NE(text.find("\xB3" + archives::fit("ROSSI MARIO", 40) + "\xB3      71.00\xB3      61.00\xB3      10.00\xB3"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("TOTALE...................................       71.00       61.00       10.00"),
              std::string::npos);
    // A zero or negative amount still counts in the sums; a rate of 0 adds no VAT.
    archives::PartyNote negative;
    negative.note_amount = {"-5", -5};
    EXPECT_EQ(note_line(negative).total, -5.0f);
}

TEST_F(SideRecords, TotalsListLeavesOutEmptyAndCancelledParties) {
    write_party(1, 2, "ZZ");
    party_count(1, 3);
    // The viewer is a program that copies the list beside it.
    const std::string viewer = std::filesystem::current_path().string() + "/viewer.sh";
    std::ofstream(viewer) << "#!/bin/sh\ncp \"$1\" SHOWN.TXT\n";
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    testsupport::EnvVar editor{"VISUAL", viewer.c_str()};
    run(typed("1") + keys({Key::F2, Key::F8, Key::Esc, Key::Esc, Key::Esc}));
    std::ifstream in("SHOWN.TXT", std::ios::binary);
    const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(shown.find("ROSSI MARIO"), std::string::npos);
    EXPECT_EQ(shown.find("ZZ"), std::string::npos);
    // Record 3 was never written: no line.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 6);
}

TEST(Pickups, DaysSinceTheLastPickup) {
    EXPECT_EQ(GIOPAS("311223", "010124"), 1);
    EXPECT_EQ(GIOPAS("", "010124"), 0);
    EXPECT_EQ(GIOPAS("      ", "010124"), 0);
    EXPECT_EQ(GIOPAS("010124", "010324"), 60);  // 2024 is a leap year
}

TEST_F(SideRecords, PickupsDateAndNoteStoredAtOnceMonthsOnlyAfterDecember) {
    archives::Ritiri pickups;
    pickups.pickup_marks[2] = "X";
    write_record(archives::Ritiri_slot, 1, pickups, archives::W_21);  // March collected
    auto sc = run(typed("1") + keys({Key::F9}) + typed("311224") + typed("DOPO PRANZO") + typed("") + typed("") +
                  typed("") + typed("") + typed("") + typed("") + typed("") + typed("") + keys({Key::Esc}) +
                  keys({Key::Esc, Key::Esc}));
    const std::string plan = record(21, 1, 200);
    EXPECT_EQ(plan.substr(24, 6), "311224");
    EXPECT_EQ(plan.substr(30, 11), "DOPO PRANZO");
    EXPECT_EQ(plan.substr(2, 1), "X");  // March blanked on screen, not stored
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "gg 1", 8));
    // A lower-case mark is refused.
    auto again = run(typed("1") + keys({Key::F9, Key::Enter, Key::Enter}) + typed("x") +
                     keys({Key::Esc, Key::Esc, Key::Esc}));
    EXPECT_FALSE(again->backend->beeps().empty());
}

TEST_F(SideRecords, AuthorisationWritesOnlyItsFieldsAndEscKeepsTheStoredOne) {
    fields(archives::Param_slot, 1, {{"par_mod_oil_packing", "S"}});  // the registry-code field is asked
    // The name changed on the card and never saved stays unsaved.
    run(typed("1") + keys({Key::Enter, Key::Enter}) + typed("NUOVO NOME") + keys({Key::Up, Key::Up, Key::F7}) +
        typed("ASL ROMA") + typed("150125") + typed("IPA1") + typed("5") + typed("2") + keys({Key::Esc, Key::Esc}));
    const std::string extra = record(22, 1, 1000, "ALCLIE");
    EXPECT_EQ(extra.substr(0, 8), "ASL ROMA");
    EXPECT_EQ(extra.substr(30, 6), "150125");
    EXPECT_EQ(extra.substr(36, 4), "IPA1");
    EXPECT_EQ(extra.substr(46, 1), "2");
    EXPECT_EQ(archives::trim(party(1).party_name), "ROSSI MARIO");
    // ESC on the type of purchase keeps the stored authorisation.
    run(typed("1") + keys({Key::Enter, Key::F7}) + typed("ALTRO UFFICIO") + keys({Key::Enter, Key::Enter, Key::Esc}) +
        keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(record(22, 1, 1000, "ALCLIE").substr(0, 8), "ASL ROMA");
}

TEST_F(SideRecords, FuelTableRowsStoredOneByOne) {
    // The fuels and the registry fields are asked.
    fields(archives::Param_slot, 1, {{"par_mod_fuels", "S"}, {"par_mod_oil_packing", "S"}});
    fields(archives::Artico_slot, 1, {{"art_description", "GASOLIO AGRICOLO"}});
    run(typed("1") + keys({Key::Enter, Key::F7}) + typed("1000") + typed("300") + typed("50") + typed("20") +
        keys({Key::Esc}) + keys({Key::Esc, Key::Esc}));
    const std::string extra = record(22, 1, 1000, "ALCLIE");
    EXPECT_EQ(extra.substr(47, 7), archives::fit("1000", 7));
    EXPECT_EQ(extra.substr(187, 7), archives::fit("300", 7));
    EXPECT_EQ(extra.substr(327, 7), archives::fit("50", 7));
    EXPECT_EQ(extra.substr(54, 7), std::string(7, ' '));  // row 2 left with ESC
}

}  // namespace
}  // namespace qira::partydesk
