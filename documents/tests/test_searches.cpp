// The party, document and balance lists against hand-written bytes, and the
// answer of the search tool (a stand-in program that records how it was
// started and answers from prepared files).
#include "documents/searches.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "archive_fixture.h"

namespace qira::documents {
namespace {

using testing::party;
namespace fs = std::filesystem;

// Two customers and one supplier are on file before each test, with commas, leading blanks and
// empty codes that the lists must mend or pad. context_ is built from archive() when the fixture
// is constructed, before SetUp runs.
class Searches : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        put_party(1, 1, party("Rossi, Mario", "R01", "  Bari", "RSSMRA", "0123"), "S1");
        put_party(1, 2, party("Verdi Spa", "", "Lecce, LE"));
        put_party(2, 1, party("Oleificio Sud", "F9", "Andria"));
        // The lists run up to these counts, whatever the files hold, so a test that adds parties
        // raises them too.
        context_.customer_count = 2;
        context_.supplier_count = 1;
    }
    // Answers the tool gives, one per start, then nothing.
    void fake_tool(std::initializer_list<std::string> answers) {
        fs::create_directories(dir_ / "bin");
        const fs::path tool = dir_ / "bin" / "RERAZ";
        // The call is logged before the lines are counted, so the first start sees 1 and copies
        // ANSWER1; a start with no answer left makes an empty SELEZ. The stream is a temporary,
        // closed at the end of the statement, so the script is complete before it is run.
        std::ofstream(tool) << "#!/bin/sh\n"
                               "echo \"$1 $2\" >> RERAZ.ARGS\n"
                               "n=$(wc -l < RERAZ.ARGS)\n"
                               "if [ -f ANSWER$n ]; then cp ANSWER$n SELEZ; else : > SELEZ; fi\n";
        fs::permissions(tool, fs::perms::owner_all);
        // Answers left by an earlier call in the same test would otherwise be served again; this
        // clears up to nine.
        for (int k = 1; k <= 9; ++k) fs::remove("ANSWER" + std::to_string(k));
        int n = 0;
        for (const std::string& a : answers) std::ofstream("ANSWER" + std::to_string(++n), std::ios::binary) << a;
        // The variable belongs to the whole process and outlives the fixture, hence the unsetenv
        // at the end of the tests that call this.
        setenv("QIRA_BIN_DIR", (dir_ / "bin").c_str(), 1);
    }
    SearchContext context_{archive()};
};

TEST_F(Searches, PartyListsByNameAndByAlternativeCodeKeepCommasOutOfTheColumns) {
    // Name and town are trimmed and unpadded, the codes are padded to 10, 16, 11 and 10
    // characters, and the record number takes 5. The comma in Rossi, Mario has to go, as it would
    // shift the columns after it.
    const std::string rows_by_name =
        "Rossi Mario,R01       ,Bari,RSSMRA          ,0123       ,S1        ,    1\r\n"
        "Verdi Spa,          ,Lecce LE,                ,           ,          ,    2\r\n";
    EXPECT_EQ(party_list_text(context_, kSearchByName),
              "Ragione Sociale,Alternativo,Comune,Codice Fiscale,Partita IVA,Codice Sian,Cod\r\n"
              "~25             ,11         ,20    ,15            ,10|        ,9|g        ,6> \r\n" +
                  rows_by_name);
    // Only the first two columns change places; the rows stay in record order, or the blank code
    // of record 2 would sort ahead of R01.
    EXPECT_EQ(party_list_text(context_, kSearchByAltCode),
              "Alternativo,Ragione Sociale,Comune,Codice Fiscale,Partita IVA,Codice Sian,Cod\r\n"
              "~11        ,25             ,20    ,15            ,10|        ,9|g        ,6> \r\n"
              "R01       ,Rossi Mario,Bari,RSSMRA          ,0123       ,S1        ,    1\r\n"
              "          ,Verdi Spa,Lecce LE,                ,           ,          ,    2\r\n");
    EXPECT_EQ(party_list_text(context_, 7), "");
}

// The trimmed columns lose the blanks that mending makes at their ends too
// (a control byte, a dropped comma); a party counted but not in the file
// lists as blanks; the list file is written over a longer one and cut.
TEST_F(Searches, PartyListTrimsMendedColumnsAndListsMissingRecordsAsBlanks) {
    put_party(1, 3, party("\x01Neri\x02", "N\"3", " , Bo ,"));
    put_party(1, 4, party("", "", "\"Enna\""));
    context_.customer_count = 5;  // record 5 is not in the file
    const std::string list = party_list_text(context_, kSearchByName);
    EXPECT_NE(list.find("\r\nNeri,N'3       ,Bo,                ,           ,          ,    3\r\n"
                        ",          ,'Enna',                ,           ,          ,    4\r\n"
                        ",          ,,                ,           ,          ,    5\r\n"),
              std::string::npos)
        << list;
    // Twice the list's length, so a write that failed to cut the old file would leave x characters
    // at the end.
    testsupport::write_file("CLIENTI.CSV", std::string(list.size() * 2, 'x'));
    ASSERT_TRUE(write_party_list(context_, kSearchByName));
    EXPECT_EQ(read_file("CLIENTI.CSV"), list);
}

TEST_F(Searches, PurchaseDocumentsListTheSuppliersAndLeaveTheCustomersOpen) {
    context_.doc_type = "CA";
    const std::string list = party_list_text(context_, kSearchByName);
    EXPECT_NE(list.find("Oleificio Sud,F9        ,Andria"), std::string::npos);
    EXPECT_EQ(list.find("Rossi"), std::string::npos);
    EXPECT_EQ(archive().name(2).substr(0, 6), "CLIENT");
}

TEST_F(Searches, ChosenPartyComesBackFromTheResultFile) {
    // Two answers for three searches: the third start finds no ANSWER3 and leaves SELEZ empty.
    fake_tool({"2\r\nVerdi Spa          2\r\n", "0\r\n"});
    EXPECT_EQ(RICCLI(context_, kSearchByName), 2);
    EXPECT_FALSE(fs::exists("SELEZ"));
    EXPECT_EQ(read_file("CLIENTI.CSV"), party_list_text(context_, kSearchByName));
    EXPECT_EQ(RICCLI(context_, kSearchByName), -1);  // a first line of 0
    EXPECT_EQ(RICCLI(context_, kSearchByName), -1);  // left without choosing: empty file
    EXPECT_FALSE(fs::exists("SELEZ"));  // removed however empty, as every answer read
    EXPECT_EQ(read_file("RERAZ.ARGS"), "CLIENTI.CSV Clienti\nCLIENTI.CSV Clienti\nCLIENTI.CSV Clienti\n");
    unsetenv("QIRA_BIN_DIR");
}

TEST_F(Searches, MissingToolGivesNoChoiceAndAReason) {
    setenv("QIRA_BIN_DIR", (dir_ / "none").c_str(), 1);
    // Copied into a string, because the pointer from getenv may not survive the setenv that
    // follows. PATH is narrowed to the scratch folder so that a tool installed on the machine is
    // not found.
    const std::string path = getenv("PATH");
    setenv("PATH", dir_.c_str(), 1);
    EXPECT_EQ(RICCLI(context_, kSearchByName), -1);
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(context_.message, "");
    unsetenv("QIRA_BIN_DIR");
}

// Adds six documents to the parties of the base fixture. The braces hold type, number, date,
// party, paid mark, payment note, invoiced mark, the letter shown after the type and the
// destination party.
class DocumentSearches : public Searches {
protected:
    void SetUp() override {
        Searches::SetUp();
        put_document(1, {"FT", "12", "050324", "1", "X", "bonifico, ok", "", " ", 2});
        put_line(1, 1, 2, 0, 10.5f, "22");  // 21 + 4.62
        put_document(2, {"", "", "", "", " ", "", " ", " "});  // cancelled
        put_document(3, {"DD", "7", "060324", "2", " ", "", "X", "B"});
        put_line(3, 1, 1, 0, 100, "10");
        put_document(4, {"NC", "3", "070324", "1", " ", "", " ", " "});
        put_line(4, 1, 1, 0, 5, "0");
        // Party 1 here is supplier 1, not customer 1; a balance that went by the number alone
        // would add 1000 to Rossi.
        put_document(5, {"CA", "44", "080324", "1", "X", "", " ", " "});
        put_line(5, 1, 1, 0, 1000, "0");
        // A document whose line has no quantity totals 0.00: it is still counted, but its customer
        // drops out of the non-zero balances.
        put_document(6, {"FT", "13", "090324", "2", " ", "", " ", " "});
        put_line(6, 1, 0, 0, 0, "");
        context_.doc_count = 6;
    }
    static constexpr const char* kHeader =
        "Prog,Alternativo,Cliente,Indirizzo,Localita',TD,Numero,Data Doc,Fat,Totale,Pagato,Destinazione,Prog\r\n"
        "~6  ,11         ,25     ,20       ,16       ,5|,7>gB  ,7|      ,4| ,10>rB ,13|   ,15          ,6>  \r\n";
};

TEST_F(DocumentSearches, DocumentListHasEveryDocumentWithItsPartyAndTotal) {
    const std::string blanks40(40, ' ');
    EXPECT_EQ(document_list_text(context_),
              std::string(kHeader) +
                  "00001,R01       ,Rossi Mario,Via Roma 1,Bari,FT  ,12   ,05/03/24, ,     25.62,X  bonifico ok,"
                  "Verdi Spa" + std::string(31, ' ') + ",00001\r\n"
                  "00002,          ,,,,    ,     ,        , ,      0.00,   ," + blanks40 + ",00002\r\n"
                  "00003,          ,Verdi Spa,Via Roma 1,Lecce LE,DD B,7    ,06/03/24,X,    110.00,   ," + blanks40 +
                  ",00003\r\n"
                  "00004,R01       ,Rossi Mario,Via Roma 1,Bari,NC  ,3    ,07/03/24, ,      5.00,   ," + blanks40 +
                  ",00004\r\n"
                  "00005,F9        ,Oleificio Sud,Via Roma 1,Andria,CA  ,44   ,08/03/24, ,  1000.00,X  ," + blanks40 +
                  ",00005\r\n"
                  "00006,          ,Verdi Spa,Via Roma 1,Lecce LE,FT  ,13   ,09/03/24, ,      0.00,   ," + blanks40 +
                  ",00006\r\n");
}

TEST_F(DocumentSearches, BalancesCountInvoicesAndCreditNotesButNotInvoicedDeliveryNotesOrPurchases) {
    const std::string every = balance_list_text(context_, kSearchByName);
    // Rossi has invoice 25.62 less credit note 5.00, so 20.62 invoiced; 25.62 is paid, which
    // leaves -5.00. Verdi counts one document, since the delivery note of 110.00 is already
    // invoiced.
    EXPECT_EQ(every,
              "Cod,Alternativo,Cliente,N. Doc,Fatturato,Pagato,Saldo,Cod\r\n"
              "~6 ,11         ,25     ,6>    ,7>g      ,7>g   ,7>r  ,6> \r\n"
              "00001,R01       ,Rossi Mario,   2,     20.62,     25.62,     -5.00,   1\r\n"
              "00002,          ,Verdi Spa,   1,      0.00,      0.00,      0.00,   2\r\n");
    const std::string non_zero = balance_list_text(context_, kBalancesNonZero);
    EXPECT_NE(non_zero.find("00001,"), std::string::npos);
    EXPECT_EQ(non_zero.find("00002,"), std::string::npos);
}

TEST_F(DocumentSearches, ChosenCustomerOpensOnlyThatCustomersDocuments) {
    // The first answer picks customer 1 in the balances, the second document 4 in the list that
    // opens for that customer.
    fake_tool({"1\r\n", "4\r\n"});
    EXPECT_EQ(RICSAL(context_, kSearchByName), 4);
    const std::string list = read_file("FATTURE.CSV");
    EXPECT_NE(list.find("\r\n00001,"), std::string::npos);
    EXPECT_NE(list.find("\r\n00004,"), std::string::npos);
    EXPECT_EQ(list.find("\r\n00005,"), std::string::npos);  // the supplier numbered 1
    EXPECT_EQ(list.find("\r\n00006,"), std::string::npos);
    EXPECT_EQ(context_.party_filter, 0);
    EXPECT_EQ(read_file("RERAZ.ARGS"), "FATCLI.CSV Saldi_Clienti\nFATTURE.CSV Fatture\n");

    fake_tool({});  // ESC in the balances: no document list follows
    // fake_tool leaves the log alone; without this the earlier starts would still be in it.
    fs::remove("RERAZ.ARGS");
    EXPECT_EQ(RICSAL(context_, kSearchByName), -1);
    EXPECT_EQ(read_file("RERAZ.ARGS"), "FATCLI.CSV Saldi_Clienti\n");
    unsetenv("QIRA_BIN_DIR");
}

}  // namespace
}  // namespace qira::documents
