// The bulk steps of the archive: the registry's subject codes imported, the
// suppliers rebuilt and updated from text files, the exchange files, the
// copies between archives, the account service's files and the archive
// copy. Every file is read whole before a party is touched; a missing or
// empty file changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archives/archive.h"
#include "archives/datafile.h"
#include "archives/record.h"
#include "programs/partydesk/accounts.h"
#include "programs/partydesk/party_copy.h"
#include "programs/partydesk/subject_codes.h"
#include "programs/partydesk/subject_file.h"
#include "programs/partydesk/tests/party_folder.h"
#include "testsupport/work_folder.h"

namespace qira::partydesk {
namespace {

namespace fs = std::filesystem;
using console::Key;
using testsupport::folder_files;
using testsupport::operator+;
using testsupport::read_file;
using testsupport::typed;

// Leading zeros are part of a code and are kept, while a field without digits, one of zeros only,
// or one with eleven digits gives no code; the stored registry code has room for ten characters.
TEST(SubjectFile, CodesLoseTheirCountryLettersAndAHeadingIsNoSubject) {
    struct Case {
        const char* field;
        const char* code;
    } cases[] = {{"IT0000123", "0000123"}, {" 123 ", "123"}, {"Codice Soggetto", ""}, {"", ""}, {"IT", ""},
                 {"0000", ""}, {"IT12345678901", ""}};
    for (const Case& c : cases) EXPECT_EQ(stored_code(c.field), c.code) << c.field;
    const SubjectFile f = read_subjects(
        "Codice Soggetto,Identificativo Fiscale,Stato,Denominazione,Indirizzo,Tipo,Cod,Comune,Pr,Provincia,Nazione\r\n"
        "\"IT0000123\",\"RSSMRA80A01H501U\",V,\"ROSSI, MARIO\",VIA PO 1,1,H501,ROMA,058,RM,IT\r\n"
        "\r\n"
        "IT0000124,,V,SENZA ID,,,,,,,\r\n");
    // The heading and the line without an identifier count as subjects, the blank line does not:
    // three in all. Only ROSSI is usable, since the heading has no code and SENZA ID has no
    // identifier. The quoted comma stays inside his name and does not shift the later columns.
    ASSERT_EQ(f.subjects.size(), 3u);
    EXPECT_EQ(f.usable, 1);
    EXPECT_EQ(f.subjects[1].fields[3], "ROSSI, MARIO");
    for (const char* e : {"CSV", "TXT", "a1"}) EXPECT_TRUE(valid_extension(e)) << e;
    // The refused extensions are an empty one, one of four letters, and two with characters other
    // than letters and digits, which could lead out of the folder or break the file name.
    for (const char* e : {"", "CSVX", "../", "C V"}) EXPECT_FALSE(valid_extension(e)) << e;
}

// Three customers cover the matching cases: one known by tax code, one by VAT number and already
// holding code 999, and one whose name contains the semicolon that the exchange files use as
// separator.
class Bulk : public ::testing::Test, protected PartyFolder {
protected:
    void SetUp() override {
        customer(1, "ROSSI MARIO", "RSSMRA80A01H501U", "");
        customer(2, "VERDI SRL", "", "01234567890");
        customer(3, "BIANCHI; LUCA", "BNCLCU70A01H501X", "");
        fields(archives::PartyAdditional_slot, 2, {{"registry_code", "999"}});
        fields(archives::PartyCounters_slot, 1, {{"party_count", "3"}});
        fields(archives::Param_slot, 1, {{"par_mod_oil_packing", "S"}});  // the registry fields are asked
    }
    // Party k of Rome, a customer unless `type` says 2 (a supplier).
    void customer(long k, const std::string& name, const std::string& tax, const std::string& vat, int type = 1) {
        fields(archives::Party_slot, k,
               {{"party_name", name}, {"party_town", "ROMA"}, {"party_tax_code", tax}, {"party_vat_no", vat}}, type);
    }
    // Reads the ten bytes at offset 497 of the additional record directly from the file, so the
    // check does not depend on the layout functions. The stem picks the archive: ALCLIE for
    // customers, ALFORN for suppliers.
    std::string code(long k, std::string_view stem = "ALCLIE") const {
        return archives::trim(archives::nul_to_blank(record(22, k, archives::PartyAdditional_length, stem).substr(497, 10)));
    }
    static std::vector<console::Event> import_keys() { return keys({Key::F4}); }
};

TEST_F(Bulk, SubjectCodesGoToTheMatchingPartiesAndEveryOtherCodeStays) {
    std::ofstream("ESPORTADATI.CSV", std::ios::binary)
        << "Codice Soggetto,Identificativo Fiscale,Stato,Denominazione,Indirizzo,Tipo,Cod,Comune,Pr,Provincia,Nazione\r\n"
        << "\"IT0000123\",\"RSSMRA80A01H501U\",V,ROSSI MARIO,VIA PO 1,1,H501,ROMA,058,RM,IT\r\n"
        << "IT0000777,99999999999,V,NESSUNO,,,,,,,\r\n";
    auto sc = run(import_keys() + typed("S") + keys({Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "IMPORT CODICI SIAN"));
    // Customer 1 matches by tax code. The second subject matches nobody, so customer 2 keeps 999
    // and customer 3 stays blank: a party missing from the file does not lose its code.
    EXPECT_EQ(code(1), "0000123");
    EXPECT_EQ(code(2), "999");
    EXPECT_EQ(code(3), "");
}

// Sees whether the data files write anything.
struct Writes : archives::WriteObserver {
    int count = 0;
    void before_write(const archives::DataFile&, off_t, std::string_view, std::string_view) override { ++count; }
};

// An identifier that two parties share goes to the first; a party found by
// both its identifiers takes the code of the later subject; of subjects
// with one identifier the last wins. The import run again writes nothing.
TEST_F(Bulk, SharedIdentifiersGoToTheFirstPartyAndTheLaterSubjectWins) {
    customer(1, "UNO", "AAAAAA80A01H501U", "");
    customer(2, "DUE", "BBBBBB80A01H501U", "22222222222");
    customer(3, "TRE", "AAAAAA80A01H501U", "");
    customer(4, "QUATTRO", "", "44444444444");
    fields(archives::PartyCounters_slot, 1, {{"party_count", "4"}});
    const SubjectFile file = read_subjects(
        "IT11,AAAAAA80A01H501U,V,,,,,,,,\r\n"
        "IT22,22222222222,V,,,,,,,,\r\n"
        "IT33,BBBBBB80A01H501U,V,,,,,,,,\r\n"
        "IT44,AAAAAA80A01H501U,V,,,,,,,,\r\n"
        ",44444444444,V,SENZA CODICE,,,,,,,\r\n");
    // The functions are called without the program here, so the test itself selects the customers
    // and opens the two files that matching and storing use.
    archives::Archive archive(codes);
    archive.set_party_type(1);
    archive.O(archives::Party_slot);
    archive.O(archives::PartyAdditional_slot);
    const MatchedCodes matched = matched_codes(archive, 4, file);
    // Subjects 11 and 44 share the identifier of UNO and TRE: the later code, 44, wins and goes to
    // party 1 only. DUE is found by VAT number for 22 and by tax code for 33, and takes 33.
    // QUATTRO gets nothing, because its subject has no code.
    EXPECT_EQ(matched, (MatchedCodes{{1, "44"}, {2, "33"}}));
    EXPECT_EQ(store_codes(archive, matched), 2);
    EXPECT_EQ(code(1), "44");
    EXPECT_EQ(code(2), "33");
    EXPECT_EQ(code(3), "");
    Writes writes;
    archives::WriteObserver* was = archives::set_write_observer(&writes);
    // Each party already holds its matched code, so the second run must report 0 changes, and the
    // observer must see no write, not even one of identical bytes.
    EXPECT_EQ(store_codes(archive, matched_codes(archive, 4, file)), 0);
    // The observer is a local object, so the earlier one is put back before it goes out of scope.
    archives::set_write_observer(was);
    EXPECT_EQ(writes.count, 0);
}

TEST_F(Bulk, AMissingOrEmptySubjectFileIsRefusedAndNothingChanges) {
    // The contents of the files before either attempt; the loop at the end compares each of them
    // after both refusals.
    const auto before = folder_files(fs::current_path());
    auto sc = run(import_keys() + typed("S") + keys({Key::Enter, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "File ESPORTADATI.CSV non trovato"));
    // Looking for a missing import file must not create it.
    EXPECT_FALSE(fs::exists("ESPORTADATI.CSV"));
    // A file with only its heading exists and is read, but gives no usable subject, so it is
    // refused with a different message.
    std::ofstream("ESPORTADATI.CSV") << "Codice Soggetto,Identificativo Fiscale\r\n";
    sc = run(import_keys() + typed("S") + keys({Key::Enter, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Nessun soggetto con codice"));
    for (const auto& [name, bytes] : before) EXPECT_EQ(read_file(name), bytes) << name;
}

TEST_F(Bulk, TheSuppliersAreRebuiltFromTheSubjectsWithCopiesOfTheOldFiles) {
    customer(1, "VECCHIO FORNITORE", "", "", 2);
    fields(archives::PartyCounters_slot, 2, {{"party_count", "1"}});
    // The second line has no subject code and is skipped, so ROSSI, on the third line, becomes
    // supplier 2 and the archive ends with three suppliers.
    std::ofstream("ESPORTADATI.CSV", std::ios::binary)
        << "IT0000001,01234567890,V,OLEIFICIO SRL,VIA ULIVI 2,1,X,BARI,072,BA,IT\r\n"
        << ",RSSMRA80A01H501U,V,SENZA CODICE,,,,,,,\r\n"
        << "IT0000002,RSSMRA80A01H501U,V,ROSSI MARIO,VIA PO 1,1,H501,ROMA,058,RM,IT\r\n"
        << "IT0000003,BNCLCU70A01H501X,V,BIANCHI LUCA,,,,NOTO,,SR,IT\r\n";
    // Taken before the run, since the rebuild empties this file; the backup is compared with it
    // below.
    const std::string old_suppliers = read_file(name(2, "FORNIT"));
    run(import_keys() + keys({Key::F4}) + typed("SI") + keys({Key::Enter}));
    // The exact size shows that the old contents were cut off and that no record was written for
    // the skipped subject.
    EXPECT_EQ(read_file(name(2, "FORNIT")).size(), 3u * archives::Party_length);
    EXPECT_EQ(count(2), "3    ");
    const archives::Party first = party(1, "FORNIT");
    EXPECT_EQ(archives::trim(first.party_name), "OLEIFICIO SRL");
    EXPECT_EQ(archives::trim(first.party_vat_no), "01234567890");
    EXPECT_EQ(archives::trim(first.party_tax_code), "");
    // Town and province are joined with one blank. The column between them, 072, is left out.
    EXPECT_EQ(archives::trim(first.party_town), "BARI BA");
    EXPECT_EQ(archives::trim(party(2, "FORNIT").party_tax_code), "RSSMRA80A01H501U");
    EXPECT_EQ(code(2, "ALFORN"), "0000002");
    // Three suppliers with 20 blank notes each make 60 records. The advances file is emptied and
    // gets no records, so its size is 0.
    EXPECT_EQ(read_file(name(33, "NOTFOR$")).size(), 60u * archives::PartyNote_length);
    EXPECT_EQ(read_file(name(34, "ACCFOR")).size(), 0u);
    // The stamp in the backup's name is not known to the test, so the copy is found by its
    // beginning, the supplier file's name and a dot, and by its .BAK extension.
    bool backed_up = false;
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
        if (entry.path().filename().string().rfind(name(2, "FORNIT") + ".", 0) == 0 &&
            entry.path().extension() == ".BAK")
            backed_up = read_file(entry.path()) == old_suppliers;
    EXPECT_TRUE(backed_up);
}

TEST_F(Bulk, TheRebuildIsRefusedWhileAnArticleNamesASupplierOrTheFileIsEmpty) {
    customer(1, "VECCHIO FORNITORE", "", "", 2);
    fields(archives::PartyCounters_slot, 2, {{"party_count", "1"}});
    // First refusal: a file holding one blank line has no subjects. The file written after it is
    // usable, so the second refusal can come only from the article.
    std::ofstream("ESPORTADATI.CSV") << "\r\n";
    auto sc = run(import_keys() + keys({Key::F4, Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Nessun soggetto con codice"));
    std::ofstream("ESPORTADATI.CSV", std::ios::binary) << "IT0000001,01234567890,V,OLEIFICIO SRL,,,,,,,\r\n";
    // The search for suppliers in use reads as many articles as this count says, so the count must
    // be set for article 1 to be found.
    fields(archives::Indart_slot, 1, {{"article_count", "1"}});
    fields(archives::Artico_slot, 1, {{"art_supplier1", "1"}});
    const std::string before = read_file(name(2, "FORNIT"));
    sc = run(import_keys() + keys({Key::F4, Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Fornitori in uso: articolo 1"));
    EXPECT_EQ(read_file(name(2, "FORNIT")), before);
    EXPECT_EQ(count(2), "1    ");
}

TEST_F(Bulk, TheFortyFourColumnListUpdatesSuppliersInOrderAndRaisesTheCount) {
    // Four supplier records with a count of 2 and a list of three lines: the count must rise to 3,
    // and the fourth record must stay as it was.
    for (long k = 1; k <= 4; ++k) customer(k, "FORNITORE " + std::to_string(k), "", "", 2);
    fields(archives::PartyCounters_slot, 2, {{"party_count", "2"}});
    std::string lines;
    for (int k = 1; k <= 3; ++k) {
        // Columns not set here stay empty, and the join below writes 43 commas for the 44 columns.
        // Only the first line has a second phone number.
        std::string f[44];
        f[1] = "TAX" + std::to_string(k);
        f[3] = "NUOVO " + std::to_string(k);
        f[6] = "NOTO";
        f[13] = "0931 111";
        f[14] = k == 1 ? "333 222" : "";
        f[17] = "due@example.com";
        for (int i = 0; i < 44; ++i) lines += (i ? "," : "") + f[i];
        lines += "\r\n";
    }
    std::ofstream("XXFORNITORI.CSV", std::ios::binary) << lines;
    run(import_keys() + keys({Key::F5}) + typed("S") + keys({Key::Enter}));
    EXPECT_EQ(archives::trim(party(1, "FORNIT").party_name), "NUOVO 1");
    // The alternative code is filled from the name column too.
    EXPECT_EQ(archives::trim(party(1, "FORNIT").party_alt_code), "NUOVO 1");
    EXPECT_EQ(archives::trim(party(1, "FORNIT").party_phone), "0931 111 333 222");
    EXPECT_EQ(archives::trim(party(2, "FORNIT").party_phone), "0931 111");
    EXPECT_EQ(archives::trim(party(3, "FORNIT").party_email2), "due@example.com");
    EXPECT_EQ(archives::trim(party(3, "FORNIT").party_town), "NOTO");
    EXPECT_EQ(archives::trim(party(4, "FORNIT").party_name), "FORNITORE 4");
    EXPECT_EQ(count(2), "3    ");
}

TEST_F(Bulk, ExportFilesKeepTheirColumnsAndGoToTheRegistryFolder) {
    customer(1, "OLEIFICIO SRL", "", "01234567890", 2);
    fields(archives::PartyCounters_slot, 2, {{"party_count", "1"}});
    // One invoice with two article lines and a text line, and a delivery note.
    fields(archives::Indfat_slot, 1, {{"doc_count", "2"}});
    fields(archives::Tipfat_slot, 1, {{"doc_type", "FT"}});
    fields(archives::Tipfat_slot, 2, {{"doc_type", "DD"}});
    fields(archives::Intfat_slot, 1, {{"doc_party", "1"}, {"doc_number", "7"}, {"doc_date", "010125"}});
    fields(archives::Intfat_slot, 2, {{"doc_party", "1"}, {"doc_number", "8"}, {"doc_date", "020125"}});
    for (int k : {1, 2, 3}) {
        // The same three lines are stored at records 1 to 3 and 101 to 103, six in all; the third
        // of each set has a description but no article.
        for (long record : {k, 100 + k})
            fields(archives::Fattur_slot, record,
                   {{"line_qty", "2"},
                    {"line_article", k == 3 ? "" : std::to_string(k)},
                    {"line_description", k == 3 ? "Testo" : "Olio"}});
    }
    // The archive's selection, the first card field, the registry field: F6.
    run(typed("1") + keys({Key::Enter, Key::F6}) + typed("T") + keys({Key::Enter}));
    const std::vector<std::string> parties = testsupport::read_lines("CLIFOR.EXP");
    ASSERT_EQ(parties.size(), 4u);
    // Three customers and one supplier make four lines. The count of separators holds for
    // "BIANCHI; LUCA" as well, because the semicolon in the name is replaced by a blank, which
    // gives the two blanks checked below.
    for (const std::string& line : parties) EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 9) << line;
    // The name is padded to 40 characters: 11 of "ROSSI MARIO" and 29 blanks. With "C;" before it
    // and the separator after it that makes 43.
    EXPECT_EQ(parties[0].substr(0, 43), "C;ROSSI MARIO" + std::string(29, ' ') + ";");
    EXPECT_EQ(parties[2].substr(0, 16), "C;BIANCHI  LUCA ");
    EXPECT_EQ(parties[3].substr(0, 2), "F;");
    const std::vector<std::string> moves = testsupport::read_lines("MOVIME.EXP");
    // Only two moves come out of the six stored lines.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].substr(0, 2), "M;");
    // The registry folder lies under the test's own root and must receive the same bytes as the
    // working folder.
    const fs::path tele = folders.root() / "C" / "TELE";
    EXPECT_EQ(read_file(tele / "CLIFOR.EXP"), read_file("CLIFOR.EXP"));
    EXPECT_EQ(read_file(tele / "MOVIME.EXP"), read_file("MOVIME.EXP"));
}

TEST_F(Bulk, ACopiedPartyKeepsItsNotesAndBothNameEachOther) {
    customer(1, "FORNITORE UNO", "", "", 2);
    customer(2, "OLEIFICIO SRL", "", "01234567890", 2);
    // Note 21 is the first note of supplier 2: (2 - 1) * 20 + 1.
    fields(archives::PartyNote_slot, 21, {{"note_text", "NOTA DEL FORNITORE"}}, 2);
    archives::Archive a(codes);
    open_party_files(a, 2);
    // The copy is read into memory while the supplier files are open; only then are the customer
    // files opened in the same archive to receive it.
    PartyCopy copy = read_copy(a, 2);
    open_party_files(a, 1);
    const long n = append_copy(a, 1, copy, 2);
    a.close_all();
    EXPECT_EQ(n, 4);
    EXPECT_EQ(count(1), "4    ");
    EXPECT_EQ(archives::trim(party(4).party_name), "OLEIFICIO SRL");
    EXPECT_EQ(archives::trim(party(4).party_default_supplier.text), "2");
    // The new customer is number 4, after the three from SetUp, so its first note is record (4 -
    // 1) * 20 + 1 = 61: the notes move to the block of the new number.
    EXPECT_EQ(record(33, 61, archives::PartyNote_length, "NOTCLI$").substr(0, 18), "NOTA DEL FORNITORE");
}

TEST(AccountService, MasterLinesAccountListAndPrintedListWithTheirRules) {
    archives::Party firm;
    firm.party_name = "ACME SRL ";
    firm.party_sex = "X";
    firm.party_town = "NOTO";
    firm.party_cap = "96017";
    archives::Party person;
    person.party_name = "ROSSI";
    person.party_name2 = "MARIO";
    person.party_address = "VIA PO; 1";
    // The party with sex X has its name in the first column, without the trailing blank; the other
    // leaves that column empty and puts its two names in the second and third. Both lines carry 18
    // separators, so a semicolon in the address becomes a blank.
    EXPECT_EQ(master_line(firm, "ABC123"), "ACME SRL;;;;;NOTO;;;;;IT;96017;10;ABC123;UK000;U0000;SYNC;100;\r\n");
    const std::string line = master_line(person, "ABC123");
    EXPECT_EQ(line.substr(0, 23), ";ROSSI;MARIO;VIA PO  1;");
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 18);

    // The list has fixed columns: the name takes 30 characters, here 12 and 18 blanks, so its
    // comma separates nothing. The blank line is skipped, and a line with a name alone still
    // counts.
    const std::vector<AccountLine> accounts =
        read_account_list(std::string("ROSSI, MARIO") + std::string(18, ' ') + "ID0001 PW001\r\n\r\nVERDI\n");
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].name, "ROSSI, MARIO");
    EXPECT_EQ(accounts[0].id, "ID0001");
    EXPECT_EQ(accounts[0].password, "PW001");

    // Ninety rows are one more than a page takes. The lines expected are 3 of heading, 89 rows,
    // the form feed, 3 of heading again, the last row and one closing line.
    std::vector<AccountRow> rows(90);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].number = static_cast<long>(i) + 1;
        rows[i].party.party_name = "PARTE";
        rows[i].extra.einv_pwd = "segreta";
    }
    const std::vector<std::string> printed = account_list_lines(rows);
    ASSERT_EQ(printed.size(), 3u + 89 + 1 + 3 + 1 + 1);
    EXPECT_EQ(printed[3 + 89].back(), '\f');
    // The password must not appear in any printed line; the first row shows asterisks.
    for (const std::string& l : printed) EXPECT_EQ(l.find("segreta"), std::string::npos);
    EXPECT_NE(printed[3].find("********"), std::string::npos);
}

TEST_F(Bulk, TheArchiveCopyIsTheWholeFileOfItsRecords) {
    // The old EXPORT is ten records long and the archive only three, so the comparison fails if
    // the copy merely overwrites the beginning and leaves the old tail.
    std::ofstream("EXPORT", std::ios::binary) << std::string(10 * archives::Party_length, 'x');
    run(keys({Key::F7, Key::Enter}));
    EXPECT_EQ(read_file("EXPORT"), read_file(name(2, "CLIENT")));
}

TEST_F(Bulk, ACopyFromACompanyWithoutTheArchiveIsRefusedAndMakesNoFiles) {
    auto sc = run(keys({Key::F3}) + typed("0") + typed("5") + keys({Key::Enter, Key::Esc}));
    EXPECT_FALSE(sc->backend->beeps().empty());  // 0 is no company
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Azienda 005: file INDCLI25.005 non trovato"));
    // Looking for company 005 must not create an empty archive under its extension, and the
    // customer count stays at 3.
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
        EXPECT_NE(entry.path().extension(), ".005") << entry.path();
    EXPECT_EQ(count(1), "3    ");
}

TEST_F(Bulk, MasterCsvIsAppendedOnlyWithTheServiceAccountCode) {
    testsupport::EnvVar editor("VISUAL", "true");  // the list is shown in the editor: one that ends at once
    // The same keys serve all three runs; only the configuration file written in between makes the
    // later two produce lines.
    const auto master = [&] {
        return run(typed("1") + keys({Key::Enter, Key::F5}) + typed("0") + typed("0") + keys({Key::Enter, Key::Esc}));
    };
    auto sc = master();
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Manca il codice del servizio"));
    EXPECT_FALSE(fs::exists("MASTER.CSV"));
    const std::string conf = (folders.root() / "installation.conf").string();
    std::ofstream(conf) << "partydesk.service_account=ABC123\n";
    fs::permissions(conf, fs::perms::owner_read | fs::perms::owner_write);
    master();
    master();
    const std::vector<std::string> lines = testsupport::read_lines("MASTER.CSV");
    ASSERT_EQ(lines.size(), 6u);  // appended: every party twice
    EXPECT_EQ(lines[0].substr(0, 13), ";ROSSI MARIO;");
    EXPECT_NE(lines[2].find(";BIANCHI  LUCA;"), std::string::npos);
    EXPECT_NE(lines[0].find(";10;ABC123;UK000;U0000;SYNC;100;"), std::string::npos);
}

TEST_F(Bulk, TheAccountListMakesNewPartiesAndClientiTxtFillsTheSeparateFiles) {
    // The name is padded to the 30 characters of its column, 18 and 12 blanks, so its comma stays
    // in the name. It matches none of the three customers and becomes number 4.
    std::ofstream("ATTIVATE.TXT", std::ios::binary)
        << "NUOVO CLIENTE, SRL" << std::string(12, ' ') << "ID0001 PW001\r\n";
    run(typed("1") + keys({Key::Enter, Key::F5, Key::F5}) + typed("S") + keys({Key::Enter, Key::Esc}));
    EXPECT_EQ(count(1), "4    ");
    EXPECT_EQ(archives::trim(party(4).party_name), "NUOVO CLIENTE, SRL");
    // The identifier takes ten characters of the additional record and the password follows it
    // directly, hence four blanks after ID0001.
    EXPECT_EQ(record(22, 4, archives::PartyAdditional_length, "ALCLIE").substr(619, 16), "ID0001    PW001 ");

    std::ofstream("CLIENTI.TXT", std::ios::binary) << "TAX1,ESTERNO UNO,VIA A,NOTO,SR,96017,x\r\nTAX2,ESTERNO DUE,,,,,\r\n";
    // Eight Enters after the selection lead to the field where F8 starts the CLIENTI.TXT import.
    std::vector<console::Event> to_sent_mark = typed("1");
    for (int i = 0; i < 8; ++i) to_sent_mark = to_sent_mark + keys({Key::Enter});
    run(to_sent_mark + keys({Key::F8}) + typed("S"));
    // Line k of the text becomes record k of the separate XCLIENT file, and empty columns do not
    // stop a line from being taken.
    EXPECT_EQ(archives::trim(party(2, "XCLIENT").party_name), "ESTERNO DUE");
    EXPECT_EQ(archives::trim(party(1, "XCLIENT").party_cap), "96017");
    EXPECT_EQ(archives::trim(party(1).party_name), "ROSSI MARIO");  // the archive itself untouched
}

}  // namespace
}  // namespace qira::partydesk
