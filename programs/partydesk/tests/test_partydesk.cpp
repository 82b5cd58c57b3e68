// The program on the scripted console: selection, card and save as a user
// presses the keys, and what they leave in the archive's files.
#include <gtest/gtest.h>

#include <string>

#include "archives/record.h"
#include "programs/partydesk/archive_mode.h"
#include "programs/partydesk/card_fields.h"
#include "programs/partydesk/tests/party_folder.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

TEST(ArchiveMode, ThreeOrFourChooseTheOtherArchivesAnythingElseTheCustomers) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view stored;
        int party_type;
        const char* title;
    } cases[] = {{"   2", 1, "CLIENTI  "}, {"   3", 2, "FORNITORI"}, {"3   ", 2, "FORNITORI"},
                 {"   4", 3, "AGENTI   "}, {"   0", 1, "CLIENTI  "}, {"   7", 1, "CLIENTI  "},
                 {"\0\0\0\0"sv, 1, "CLIENTI  "}, {"", 1, "CLIENTI  "}};
    for (const Case& c : cases) {
        const ArchiveMode m = archive_mode(c.stored);
        EXPECT_EQ(m.party_type, c.party_type) << c.stored;
        EXPECT_EQ(m.title, c.title) << c.stored;
    }
}

TEST(Lookup, MatchesNameAltCodeOrTaxCodeThenANamePrefix) {
    std::vector<archives::Party> parties(4);
    parties[1].party_name = "BIANCHI LUCA";
    parties[1].party_alt_code = "BL01";
    parties[2].party_name = "ROSSI MARIO";
    parties[2].party_tax_code = "RSSMRA80C05H501T";
    parties[3].party_name = "ROSSI";
    auto read = [&](long k) { return parties[static_cast<size_t>(k)]; };
    EXPECT_EQ(CCLI("rossi", 3, read), 3);              // the whole name before a prefix
    EXPECT_EQ(CCLI("ROSSI M", 3, read), 2);            // a prefix
    EXPECT_EQ(CCLI(" bl01 ", 3, read), 1);             // the alternative code
    EXPECT_EQ(CCLI("RSSMRA80C05H501T", 3, read), 2);   // the tax code
    EXPECT_EQ(CCLI("VERDI", 3, read), -1);
    EXPECT_EQ(CCLI("   ", 3, read), -1);
}

TEST(CardFields, AllowedValueLists) {
    EXPECT_TRUE(value_allowed(" ", "|X|E"));
    EXPECT_TRUE(value_allowed("E", "|X|E"));
    EXPECT_FALSE(value_allowed("x", "|X|E"));
    EXPECT_FALSE(value_allowed("", "S|N|P|R"));
    EXPECT_TRUE(value_allowed("anything", ""));
}

class PartyDeskRun : public ::testing::Test, protected PartyFolder {};

TEST_F(PartyDeskRun, FirstCustomerOnAnEmptyArchiveIsRecordOne) {
    auto sc = run(keys({Key::Enter, Key::Enter}) + typed("ROSSI MARIO") + keys({Key::F2, Key::Esc}));
    EXPECT_NE(sc->backend->row_text(1).find("1GESTIONE CLIENTI"), std::string::npos);
    const archives::Party p = party(1);
    EXPECT_EQ(p.party_name, archives::fit("ROSSI MARIO", 40));
    EXPECT_EQ(p.party_alt_code, "ROSSI MARI");  // a new party's alternative code from its name
    EXPECT_EQ(count(1), "1    ");
    EXPECT_EQ(record(22, 1, 1000, "ALCLIE").size(), 1000u);
    // Saved with the count shown again at the selection.
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "    1", 3));
}

TEST_F(PartyDeskRun, EmptyNameIsRefusedAndEscWritesNothing) {
    run(keys({Key::Enter, Key::Enter, Key::Enter, Key::F2}) + typed("NERI", Key::Esc) + keys({Key::Esc}));
    EXPECT_FALSE(written(1, 1, 10));
    EXPECT_FALSE(written(2, 1, archives::Party_length, "CLIENT"));
}

TEST_F(PartyDeskRun, AnExistingPartyIsEditedInPlaceAndPageKeysStayInsideTheArchive) {
    write_party(1, 1, "UNO");
    write_party(1, 2, "DUE");
    party_count(1, 2);
    // Code 2, PgDn stays on 2 (the last), PgUp to 1, a new second line.
    run(typed("2") + keys({Key::PgDn, Key::PgUp, Key::Enter, Key::Enter}) + typed("SECONDA") +
        keys({Key::F2, Key::Esc}));
    EXPECT_EQ(party(1).party_name2, archives::fit("SECONDA", 40));
    EXPECT_EQ(archives::trim(party(2).party_name2), "");
    EXPECT_EQ(count(1), "2    ");
}

TEST_F(PartyDeskRun, CodeBeyondCountPlusOneBeepsAndATypedNameFindsTheParty) {
    write_party(1, 1, "BIANCHI LUCA");
    party_count(1, 1);
    auto sc = run(typed("3") + typed("bianchi") + keys({Key::Enter, Key::Enter}) + typed("ALTRA") + keys({Key::F2, Key::Esc}));
    EXPECT_EQ(party(1).party_name2, archives::fit("ALTRA", 40));
    EXPECT_EQ(count(1), "1    ");
}

TEST_F(PartyDeskRun, CountIsChangedOnlyWhenConfirmedAndNeverBelowTheLastParty) {
    write_party(1, 1, "UNO");
    write_party(1, 2, "DUE");
    party_count(1, 3);
    // 1 is below the last party (2): refused. 2 without S: unchanged. 2 with S: written.
    run(keys({Key::F1}) + typed("1") + keys({Key::Enter}) + keys({Key::F1}) + typed("2") + typed("N") +
        keys({Key::F1}) + typed("2") + typed("S") + keys({Key::Esc}));
    EXPECT_EQ(count(1), "2    ");
}

TEST_F(PartyDeskRun, SuppliersFromTheMenuFileAndCustomersWhenDocdeskAsks) {
    fields(archives::Menu_slot, 1, {{"console_menu_state", "   0"}, {"archive_mode", "   3"}});
    run(keys({Key::Enter, Key::Enter}) + typed("FORNITORE UNO") + keys({Key::F2, Key::Esc}));
    EXPECT_EQ(archives::trim(party(1, "FORNIT").party_name), "FORNITORE UNO");
    EXPECT_EQ(count(2), "1    ");

    // docdesk's request: the customers, the request blanked on disk at once
    // with the rest of the record as another program left it, and docdesk next.
    fields(archives::Qmenu_slot, 1, {{"return_mode", "1"}, {"requested_menu", "Y"}});
    std::string message;
    auto sc = run(keys({Key::Esc}), &message);
    EXPECT_NE(sc->backend->row_text(1).find("1GESTIONE CLIENTI"), std::string::npos);
    const std::string after = record(90, 1, 111);
    EXPECT_EQ(after.substr(6, 3), "   ");
    EXPECT_EQ(after[107], 'Y');
    EXPECT_NE(message.find("docdesk"), std::string::npos) << message;
}

TEST_F(PartyDeskRun, DeletingAsksWithNPresetAndClearsTheCardToZZ) {
    write_party(1, 1, "UNO");
    party_count(1, 1);
    run(typed("1") + keys({Key::F7, Key::Enter}) + typed("1") + keys({Key::F7}) + typed("X") + typed("S") +
        keys({Key::Esc}));
    const archives::Party p = party(1);
    EXPECT_EQ(archives::trim(p.party_name), "ZZ");
    EXPECT_EQ(archives::trim(p.party_alt_code), "ZZ");
    EXPECT_EQ(count(1), "1    ");
}

TEST_F(PartyDeskRun, EmailIsStoredInLowerCaseAndThePasswordIsMasked) {
    // To the e-mail: alt code, name, 2nd line, address, town, cap, province,
    // birth place, date, sex, tax code, prefix, VAT, 2nd VAT, phone, fax.
    std::vector<console::Event> events = keys({Key::Enter, Key::Enter}) + typed("ROSSI MARIO");
    for (int i = 0; i < 14; ++i) events = events + keys({Key::Enter});
    events = events + typed("Info@Rossi.IT") + keys({Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::Enter}) +
             typed("segreto") + keys({Key::F2, Key::Esc});
    auto sc = run(events);
    EXPECT_EQ(archives::trim(party(1).party_email), "info@rossi.it");
    archives::PartyAdditional extra;
    archives::L_22(archives::Record(record(22, 1, 1000, "ALCLIE")), extra);
    EXPECT_EQ(archives::trim(extra.einv_pwd), "segreto");
    EXPECT_FALSE(testsupport::ever_shown(*sc->backend, "segreto"));
}

TEST_F(PartyDeskRun, AGenericExemptionNatureIsRefusedSayingWhichToUse) {
    // To the e-mail as above, then on past the password, the convention
    // and the document type to the exemption nature.
    std::vector<console::Event> events = keys({Key::Enter, Key::Enter}) + typed("ROSSI MARIO");
    for (int i = 0; i < 14; ++i) events = events + keys({Key::Enter});
    for (int i = 0; i < 11; ++i) events = events + keys({Key::Enter});
    events = events + typed("N6") + keys({Key::Enter}) + typed("N61") + keys({Key::F2, Key::Esc});
    auto sc = run(events);
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Natura N6 generica, usare N6.1 ... N6.9"));
    EXPECT_EQ(archives::trim(party(1).party_exemption_nature), "N61");
}

TEST_F(PartyDeskRun, TaxCodeIsMadeOnArrivalFromNameBirthPlaceDateAndSex) {
    {
        archives::DataFile codes("CODFILE", archives::Codfile_length);
        archives::Record r;
        archives::W_50({archives::fit("ROMA", 20), "RM", "H501", "000000"}, r);
        codes.put(1, r);
    }
    auto card_to_tax_code = [](const std::string& place) {
        return keys({Key::Enter, Key::Enter}) + typed("ROSSI MARIO") +
               keys({Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::Enter}) + typed(place) +
               typed("050380") + typed("M");
    };
    run(card_to_tax_code("ROMA") + keys({Key::F2, Key::Esc}));
    EXPECT_EQ(party(1).party_tax_code, "RSSMRA80C05H501L");
    EXPECT_EQ(archives::trim(party(1).party_sex), "M");

    // A town the file does not hold is said; the code stays empty.
    auto sc = run(card_to_tax_code("roma") + keys({Key::Enter, Key::F2, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "COMUNE NON PRESENTE", 25));
    EXPECT_EQ(archives::trim(party(2).party_tax_code), "");
    EXPECT_EQ(archives::trim(party(2).party_name), "ROSSI MARIO");
}

TEST_F(PartyDeskRun, RegistryCodeIsGivenAtTheSaveInRangesThatCannotMeet) {
    fields(archives::Param_slot, 1, {{"par_mod_oil_packing", "S"}});  // the oil-packing module
    party_count(2, 1000);
    fields(archives::Menu_slot, 1, {{"console_menu_state", "   0"}, {"archive_mode", "   3"}});
    // Supplier 1001 would meet customer 1's 8001: none, and the user is told.
    auto sc = run(keys({Key::Enter, Key::Enter, Key::Enter}) + typed("FORNITORE") + keys({Key::F2, Key::Enter, Key::Esc}));
    archives::PartyAdditional extra;
    archives::L_22(archives::Record(record(22, 1001, 1000, "ALFORN")), extra);
    EXPECT_EQ(archives::trim(extra.registry_code.text), "");
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Codice Sian non assegnato"));

    fields(archives::Menu_slot, 1, {{"console_menu_state", "   0"}, {"archive_mode", "   2"}});
    run(keys({Key::Enter, Key::Enter, Key::Enter}) + typed("CLIENTE") + keys({Key::F2, Key::Esc}));
    archives::L_22(archives::Record(record(22, 1, 1000, "ALCLIE")), extra);
    EXPECT_EQ(archives::trim(extra.registry_code.text), "20258001");
}

}  // namespace
}  // namespace qira::partydesk
