// The article lists of the article search against hand-written rows, and
// the search's round trip through a stand-in search tool that records how
// it was started and answers from a prepared file.
#include "documents/article_search.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "archive_fixture.h"

namespace qira::documents {
namespace {

using testing::num;
namespace fs = std::filesystem;

// Stores articles in slot 6 and checks the search at two levels. article_list_text builds the list
// for a search key as text; RIC_ART writes that text to ARTICOLI plus the terminal number, starts
// RERAZ and takes the chosen article number from the SELEZ file it leaves. A shell script found
// through QIRA_BIN_DIR takes the tool's place, so fake_tool has to run before a RIC_ART that is
// meant to get an answer. Both levels work from context_, whose article count put_article keeps up
// to date.
class ArticleSearch : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        archive().O(6);
        context_.terminal_number = "7";
    }
    void put_article(long k, std::string description, float initial, float min_stock, long supplier = 0) {
        archives::Artico a;
        a.art_description = std::move(description);
        a.art_alt_code = "ALT" + std::to_string(k);
        a.art_alt_code2 = "B,2";
        a.art_barcode = "800" + std::to_string(k);
        a.art_unit = "KG";
        a.art_unit2 = "LT";
        a.art_conversion = num(k == 1 ? 0.916f : 0);
        a.art_vat_rate = {"22 ", 22};
        a.art_vat_decimals = num(0);
        a.art_price1_5[0] = archives::number_field_double(10);
        a.art_last_cost = archives::number_field_double(8);
        a.art_stock_initial = num(initial);
        a.art_min_stock = {" 10    ", min_stock};
        a.art_supplier1 = num(static_cast<float>(supplier));
        a.art_organic = "X";
        a.art_cold_extracted = " ";
        a.art_flag_647 = "D";
        a.art_flag_648 = " ";
        // The buffer starts as a blank record of full length, so nothing of the article stored
        // before it can show through where W_6 writes nothing.
        archive().buffer(6) = archives::Record(std::string(archives::Artico_length, ' '));
        archives::W_6(a, archive().buffer(6));
        archive().put(6, k);
        // The count is the highest k written so far. Writing an article again under its old
        // number, as some tests do to change its stock, leaves it as it is.
        context_.article_count = std::max(context_.article_count, k);
    }
    void fake_tool(const std::string& answer) {
        fs::create_directories(dir_ / "bin");
        const fs::path tool = dir_ / "bin" / "RERAZ";
        // The script adds its three arguments to a log and copies ANSWER to SELEZ plus the third
        // one, the terminal number. The names are relative, so this works only while the working
        // folder is the current directory. Since the log is created by the first start, its
        // absence proves that the tool never ran.
        std::ofstream(tool) << "#!/bin/sh\n"
                               "echo \"$1 $2 $3\" >> RERAZ.ARGS\n"
                               "cp ANSWER SELEZ$3\n";
        fs::permissions(tool, fs::perms::owner_all);
        std::ofstream("ANSWER", std::ios::binary) << answer;
        setenv("QIRA_BIN_DIR", (dir_ / "bin").c_str(), 1);
    }
    // The environment belongs to the whole process, so without this the next test would inherit a
    // tool path into a folder that is gone.
    void TearDown() override {
        unsetenv("QIRA_BIN_DIR");
        ScratchFolder::TearDown();
    }
    ArticleSearchContext context_{archive()};
};

// The text must not be longer than width: the difference is unsigned and would wrap round to a
// huge count.
std::string pad(std::string text, size_t width) { return text + std::string(width - text.size(), ' '); }

TEST_F(ArticleSearch, LayoutsWriteTheirHeaderAndRowsWithCommasAndQuotesOutOfTheFields) {
    put_article(1, "\"Olio, extra\"", 12, 10);
    // The columns that end most of the rows: price 10 with 22 % VAT added is 12.20, then the stock
    // of 12 and article number 1.
    const std::string row_tail = "    12.20,         12,    1\r\n";
    struct Case {
        int key;
        std::string header;
        std::string row;
    } cases[] = {
        {1, "Descrizione,Alternativo 2,IVA esclusa,%Al,IVA compresa,Esistenza,Codice",
         "'Olio. extra'            ,B.2            ,    10.00,22 " + std::string(",    12.20,         12,    1\r\n")},
        {3, "Codice a Barre,Descrizione,Codice Alternativo,Codice Alterativo 2,Prezzo,Esistenza,Codice",
         "8001                ," + pad("'Olio. extra'", 40) + ",ALT1                ,B.2            ," +
             row_tail},
        {4, "Codice Alternativo,Codice Alterativo 2,Coef Conv,UM,UM2,Descrizione,Prezzo,Esistenza,Codice",
         "ALT1                ,B.2            ,   0.9160,KG,LT," + pad("'Olio. extra'", 42) + "," + row_tail},
        {8, "Descrizione,Codice Alternativo,Codice Alterativo 2,Scorta Min,Prezzo,Esistenza,Codice",
         "'Olio. extra'" + std::string(37, ' ') + ",ALT1                ,B.2            , 10    ," + row_tail},
        {7, "Codice Alterativo 2,Descrizione,Codice Alternativo,Prezzo,Esistenza,Codice",
         "B.2            ,'Olio. extra'" + std::string(37, ' ') + ",ALT1                ," + row_tail},
        {9, "Codice Alternativo,Descrizione,Codice Alterativo 2,BFDI,Prezzo,Esistenza,Codice",
         "ALT1                ,'Olio. extra'" + std::string(37, ' ') + ",B.2            ,X D ," + row_tail},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> list = article_list_text(context_, c.key);
        ASSERT_TRUE(list) << c.key;
        const size_t header_end = list->find("\r\n");
        EXPECT_EQ(list->substr(0, header_end), c.header) << c.key;
        // The rows begin after the second line end, since one more line stands between the header
        // and the first row. Comparing everything from there to the end also proves that one
        // article gives exactly one row.
        const size_t row = list->find("\r\n", header_end + 2) + 2;
        EXPECT_EQ(list->substr(row), c.row) << c.key;
    }
    // Key 2 yields an optional that holds an empty text. An empty optional would not compare equal
    // to "" and means something else: that no article qualified.
    EXPECT_EQ(article_list_text(context_, 2), "");
}

TEST_F(ArticleSearch, ControlBytesInARecordDoNotSplitItsRow) {
    // The length is given because the text holds a NUL: 4 letters, CR and LF, 5 letters, the
    // written \0 and the literal's own terminator make 13.
    put_article(1, std::string("Olio\r\nextra\0", 13), 12, 10);
    const std::string list = *article_list_text(context_, 1);
    const size_t rows_from = list.find("\r\n", list.find("\r\n") + 2) + 2;
    // CR and LF become one space each, hence the two spaces between the words, and the zero bytes
    // leave only blanks in the 25 columns.
    EXPECT_EQ(list.substr(rows_from, 25), pad("Olio  extra", 25));
    EXPECT_EQ(list.find("\r\n", rows_from), list.size() - 2);  // one row
}

TEST_F(ArticleSearch, SupplierColumnReadsTheSuppliersWhateverPartyFileIsOpen) {
    // Supplier and customer both have number 3, so a lookup in the wrong party file would find a
    // name and put "Cliente Tre" into the column.
    put_party(2, 3, testing::party("Frantoio, Nord", "", "Bari"));
    put_party(1, 3, testing::party("Cliente Tre", "", "Bari"));  // the customers stay open
    put_article(1, "Olio", 12, 0, 3);
    put_article(2, "Sale", 5, 0);
    const std::string list = *article_list_text(context_, 6);
    // The comma in the supplier's name becomes a point. The cost 8.00 with 22 % VAT is 9.76, and
    // the price 10.00 becomes 12.20.
    EXPECT_NE(list.find("\r\nFrantoio. Nord      ,Olio                ,ALT1           ,B.2            ,"
                        "     8.00,22 ,     9.76,    12.20,         12,    1\r\n"),
              std::string::npos)
        << list;
    // An article without a supplier gets its 20 columns filled with the byte FA in place of a
    // name.
    EXPECT_NE(list.find("\r\n" + std::string(20, '\xFA') + ",Sale"), std::string::npos);
    EXPECT_EQ(list.find("Cliente"), std::string::npos);
}

TEST_F(ArticleSearch, InStockAndBelowMinimumSearchesListOnlyWhatQualifies) {
    put_article(1, "Meno", -3, 0);
    put_article(2, "Poco", 4, 10);
    put_article(3, "Tanto", 12, 10);
    put_article(4, "Zero", 0, 0);
    // Reduces a list to the initials of the articles in it, or "none" for an empty optional. A
    // name counts only straight after a line end, which works because the description is the first
    // column for keys 5 and 8.
    auto rows = [&](int key) {
        std::string names;
        const std::optional<std::string> list = article_list_text(context_, key);
        if (!list) return std::string("none");
        for (const char* n : {"Meno", "Poco", "Tanto", "Zero"})
            if (list->find(std::string("\r\n") + n) != std::string::npos) names += n[0];
        return names;
    };
    // Key 5 keeps stock at or below the minimum: -3 against 0, 4 against 10 and 0 against 0 get
    // in, 12 against 10 does not.
    EXPECT_EQ(rows(5), "MPZ");
    EXPECT_EQ(rows(8), "MPTZ");  // every article while the setting lists them all
    context_.in_stock_setting = "N";
    // With the setting at "N" key 8 wants stock above zero, so only 4 and 12 remain. Key 5 ignores
    // the setting.
    EXPECT_EQ(rows(8), "PT");
    EXPECT_EQ(rows(5), "MPZ");
    put_article(2, "Poco", 0, 0);
    put_article(3, "Tanto", -1, 0);
    // The stocks are now -3, 0, -1 and 0. None is above zero, so the result is an empty optional
    // and not a list with only a header.
    EXPECT_EQ(rows(8), "none");
}

TEST_F(ArticleSearch, ChoiceComesBackFromTheTerminalsAnswerFile) {
    put_article(1, "Olio", 12, 0);
    put_article(2, "Sale", 5, 0);
    fake_tool("2\r\nSale\r\n");
    // The first line of the answer, 2, is the article number that comes back; the description
    // below it does not change the result.
    EXPECT_EQ(RIC_ART(context_, 8), 2);
    EXPECT_EQ(read_file("RERAZ.ARGS"), "ARTICOLI7.CSV Lista_Articoli 7\n");
    EXPECT_EQ(read_file("ARTICOLI7.CSV"), *article_list_text(context_, 8));
    // The answer file is removed once read, so a later search cannot take up an old choice.
    EXPECT_FALSE(fs::exists("SELEZ7"));
    fake_tool("0\r\n");
    // An answer of 0 and an empty file both count as no choice: the result is -1 and the message
    // stays empty, unlike a refused terminal number.
    EXPECT_EQ(RIC_ART(context_, 8), -1);
    fake_tool("");
    EXPECT_EQ(RIC_ART(context_, 8), -1);
    EXPECT_TRUE(context_.message.empty());

    // Nothing in stock: no list, no tool.
    context_.in_stock_setting = "N";
    put_article(1, "Olio", 0, 0);
    put_article(2, "Sale", 0, 0);
    // The log of the earlier starts has to go first, or the check below would find it and say
    // nothing about this call.
    fs::remove("RERAZ.ARGS");
    EXPECT_EQ(RIC_ART(context_, 8), -1);
    EXPECT_FALSE(fs::exists("RERAZ.ARGS"));
}

TEST_F(ArticleSearch, TerminalNumberMustBeOneToFourDigits) {
    put_article(1, "Olio", 12, 0);
    fake_tool("1\r\n");
    // The terminal number becomes part of file names and an argument of the tool. Refused are an
    // empty one, five digits, a path, a space between digits and a letter, each with -1 and a
    // message, before the tool is started.
    for (const char* bad : {"", "12345", "../x", "1 2", "a1"}) {
        context_.terminal_number = bad;
        EXPECT_EQ(RIC_ART(context_, 8), -1) << bad;
        EXPECT_NE(context_.message.find("terminale"), std::string::npos) << bad;
    }
    EXPECT_FALSE(fs::exists("RERAZ.ARGS"));
    // Outer blanks are cut off but leading zeros stay, so the list is named ARTICOLI0012.CSV.
    context_.terminal_number = " 0012 ";  // as the terminal record pads it
    EXPECT_EQ(RIC_ART(context_, 8), 1);
    EXPECT_TRUE(fs::exists("ARTICOLI0012.CSV"));
}

}  // namespace
}  // namespace qira::documents
