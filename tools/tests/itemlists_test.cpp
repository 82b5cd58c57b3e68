/*
 * Tests the item list program from outside: a small archive is written into the scratch folder,
 * the built program runs there as a child process, and the CSV files it leaves are compared with
 * expected text. The test and the child share nothing but that folder, so write_archive has to
 * come before run_itemlists, and read after it. Failures show through the exit status; the message
 * text and the argument defaults are checked by calling the library functions directly.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "scratch_folder.h"
#include "tools/itemlists.h"

namespace qira::tools {
namespace {

using archives::Artico;
using archives::Num;

// Single-precision fields, used for VAT, stock and minimum stock; prices go through
// number_field_double instead.
Num num(float value) { return archives::number_field(value); }

// Also cuts a text longer than the width, because resize works both ways.
std::string pad(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

// Runs the program in the working folder; its exit status.
int run_itemlists(const std::vector<std::string>& args) {
    const std::string program = std::string(QIRA_BIN_DIR) + "/itemlists";
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The pointers refer to program and args, which stay alive until execv replaces the child.
        // The casts are needed because execv takes non-const pointers, and the list must end with
        // a null.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, and one that could not start the program gives 127, so
    // neither can pass for the 0 or 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Fixture that builds the archive files by relative name in the scratch folder, where the child
// process then finds them.
class Itemlists : public testing::ScratchFolder {
protected:
    // Writes the article count and the articles of year 25, company 002.
    static void write_archive(const std::vector<Artico>& articles, const std::string& count) {
        // Record 1 of this file carries the article count, separate from the articles themselves.
        // It is passed as text so that a test can store a count that disagrees with the articles
        // or is far too large.
        archives::DataFile index("INDART25.002", archives::Indart_length);
        archives::Record r;
        archives::W_5({Num{count, 0}, " "}, r);
        index.put(1, r);
        archives::DataFile file("ARTICO25.002", archives::Artico_length);
        for (size_t k = 0; k < articles.size(); ++k) {
            // The record starts as blanks at its full length, and W_6 then writes the article's
            // fields into it.
            archives::Record a(std::string(archives::Artico_length, ' '));
            archives::W_6(articles[k], a);
            // Records count from 1, so the first article is record 1; the lists show that number
            // as the key in their last column.
            file.put(static_cast<long>(k + 1), a);
        }
    }
    // The VAT rate comes in two parts, whole percent and hundredths: 10 and 50 mean 10.50 %. The
    // stock figures are initial, loaded and unloaded, in that order.
    static Artico article(const std::string& description, float vat, float vat_hundredths,
                          std::array<float, 4> prices, std::array<float, 3> stock) {
        Artico a;
        a.art_description = description;
        a.art_vat_rate = num(vat);
        a.art_vat_decimals = num(vat_hundredths);
        for (size_t i = 0; i < 4; ++i) a.art_price1_5[i] = archives::number_field_double(prices[i]);
        a.art_stock_initial = num(stock[0]);
        a.art_stock_loaded = num(stock[1]);
        a.art_stock_unloaded = num(stock[2]);
        return a;
    }
    static std::string lists() {
        std::string all;
        for (const char* name : {"ARTICOLI3.CSV", "ARTICOLI7.CSV", "ARTICOLI8.CSV", "ARTICOLI9.CSV"})
            all += std::string("== ") + name + "\n" + read(name);
        return all;
    }
};

TEST_F(Itemlists, ThreeArticlesGiveTheFourListsByteForByte) {
    Artico oil = article("OLIO EXTRA VERGINE, 1 LT", 10, 50, {10, 5.5f, 0, 100.05f}, {100, 50, 30});
    oil.art_alt_code = "OEV,1";
    oil.art_alt_code2 = "LOTTO 7";
    oil.art_barcode = "8001234567890";
    oil.art_min_stock = num(5);
    oil.art_organic = "X";
    oil.art_cold_extracted = "X";
    oil.art_flag_647 = "B";
    // Stock is initial plus loaded less unloaded: 40000 + 5000 - 0 gives the 45000 expected below,
    // while the oil gives 100 + 50 - 30 = 120.
    Artico lemons = article("LIMONI", 22, 0, {1, 2, 3, 4}, {40000, 5000, 0});
    // Unloading 10 from nothing gives -10, so a negative stock must be printed too. At 4 % the
    // price of 25 becomes 26.00.
    Artico jars = article("VASETTI", 4, 50, {25, 0, 0, 0}, {0, 0, 10});
    write_archive({oil, lemons, jars}, "3");

    ASSERT_EQ(run_itemlists({" 25 ", "002"}), 0);

    // Texts at their stored widths, commas made points; prices with VAT
    // (10.5 % rounds to 10 %, 4.5 % to 4 %, 110.055 to 110.06: halves to
    // even), stock in full, keys in five places.
    const std::string d1 = pad("OLIO EXTRA VERGINE. 1 LT", 55), d2 = pad("LIMONI", 55), d3 = pad("VASETTI", 55);
    // The four prices form a single CSV field, each right-aligned in nine places with no comma
    // between them, and so they fall under one header and one format entry.
    const std::string p1 = "    11.00     6.05     0.00   110.06";
    const std::string p2 = "     1.22     2.44     3.66     4.88";
    const std::string p3 = "    26.00     0.00     0.00     0.00";
    const std::string s1 = "        120", s2 = "      45000", s3 = "        -10";
    const std::string a1 = pad("OEV.1", 20), a0 = pad("", 20), l1 = pad("LOTTO 7", 15), l0 = pad("", 15);
    const std::string b1 = pad("8001234567890", 20), b0 = pad("", 20), m1 = pad("5", 7), m0 = pad("", 7);
    // The comma is left out only while r is still empty, so the first field must not be an empty
    // string. The blank values used here are padded with spaces and meet that.
    auto row = [](std::initializer_list<std::string> fields) {
        std::string r;
        for (const std::string& f : fields) r += (r.empty() ? "" : ",") + f;
        return r + "\r\n";
    };
    EXPECT_EQ(read("ARTICOLI3.CSV"),
              "Codice a Barre,Descrizione,  ,Codice Alternativo,Codice Alterativo 2,Esistenza,Codice\r\n"
              "~20           ,40         ,2>,20                ,15                 ,8>b      ,7>    \r\n" +
                  row({b1, d1, p1, a1, l1, s1, "    1"}) + row({b0, d2, p2, a0, l0, s2, "    2"}) +
                  row({b0, d3, p3, a0, l0, s3, "    3"}));
    EXPECT_EQ(read("ARTICOLI7.CSV"),
              "Codice Alterativo 2,Descrizione,  ,Codice Alternativo,Esistenza,Codice\r\n"
              "~15           ,50              ,2>,20                ,8>b      ,7>    \r\n" +
                  row({l1, d1, p1, a1, s1, "    1"}) + row({l0, d2, p2, a0, s2, "    2"}) +
                  row({l0, d3, p3, a0, s3, "    3"}));
    EXPECT_EQ(read("ARTICOLI8.CSV"),
              "Descrizione,  ,Codice Alternativo,Codice Alterativo 2,Scorta Min,Esistenza,Codice\r\n"
              "~50        ,2>,20                ,15                 ,10>       ,8>b      ,7>    \r\n" +
                  row({d1, p1, a1, l1, m1, s1, "    1"}) + row({d2, p2, a0, l0, m0, s2, "    2"}) +
                  row({d3, p3, a0, l0, m0, s3, "    3"}));
    // The flags share one field of four places: X for organic, X for cold extracted and B from
    // art_flag_647 give "XXB ", and an article without flags gives four blanks.
    EXPECT_EQ(read("ARTICOLI9.CSV"),
              "Codice Alternativo,Descrizione,  ,Codice Alterativo 2,BFDI,Esistenza,Codice\r\n"
              "~20               ,50         ,2>,15                 ,5|  ,8>b      ,7>    \r\n" +
                  row({a1, d1, p1, l1, "XXB ", s1, "    1"}) + row({a0, d2, p2, l0, "    ", s2, "    2"}) +
                  row({a0, d3, p3, l0, "    ", s3, "    3"}));
    // A successful run must not leave its temporary file behind.
    EXPECT_FALSE(std::filesystem::exists("ARTICOLI3.CSV.tmp"));
}

TEST_F(Itemlists, NoArticlesGiveTheHeaderLinesOnly) {
    // A count of zero is not an error: the program exits with 0 and still writes the header and
    // format lines.
    write_archive({}, "0");
    ASSERT_EQ(run_itemlists({"25", "002"}), 0);
    EXPECT_EQ(read("ARTICOLI7.CSV"),
              "Codice Alterativo 2,Descrizione,  ,Codice Alternativo,Esistenza,Codice\r\n"
              "~15           ,50              ,2>,20                ,8>b      ,7>    \r\n");
}

TEST_F(Itemlists, CountBeyondTheArticlesStopsAtTheLastOne) {
    // Only two articles exist, so each of these counts overstates them. 9E9999 is beyond the range
    // of a double, yet the run must still succeed with two rows.
    for (const char* count : {"5", "9E18", "9E9999"}) {
        write_archive({article("OLIO", 4, 0, {1, 0, 0, 0}, {0, 0, 0}), article("LIMONI", 4, 0, {1, 0, 0, 0}, {0, 0, 0})},
                      count);
        ASSERT_EQ(run_itemlists({"25", "002"}), 0) << count;
        const std::string list = read("ARTICOLI8.CSV");
        ASSERT_EQ(std::count(list.begin(), list.end(), '\n'), 2 + 2) << count;  // header, format, two rows
    }
}

TEST_F(Itemlists, ControlCharactersInTextsDoNotSplitRows) {
    Artico oil = article("OLIO\r\nEXTRA\tVERGINE", 4, 0, {1, 0, 0, 0}, {0, 0, 0});
    oil.art_barcode = "800\n123";
    write_archive({oil}, "1");
    ASSERT_EQ(run_itemlists({"25", "002"}), 0);
    // Each control character becomes one blank, so CR and LF leave two blanks after OLIO and the
    // tab leaves one. Three line ends remain: header, format line and a single row.
    const std::string list = read("ARTICOLI3.CSV");
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3);
    // The leading line end ties the match to the start of a row, and the closing comma shows that
    // the description still fills exactly 55 places.
    EXPECT_NE(list.find("\r\n" + pad("800 123", 20) + "," + pad("OLIO  EXTRA VERGINE", 55) + ","), std::string::npos) << list;
}

TEST_F(Itemlists, MissingArchiveLeavesTheListsAsTheyWereAndCreatesNothing) {
    write("ARTICOLI3.CSV", "VECCHIA\r\n");
    // No archive has been written at this point, so the program must fail before it replaces any
    // list or creates the index file.
    EXPECT_EQ(run_itemlists({"25", "002"}), 1);
    EXPECT_EQ(read("ARTICOLI3.CSV"), "VECCHIA\r\n");
    EXPECT_FALSE(std::filesystem::exists("INDART25.002"));
    EXPECT_FALSE(std::filesystem::exists("ARTICOLI7.CSV"));
    std::string message;
    // The archive now exists for year 25 and company 002, but the call asks for 19 and 008, so it
    // must still be reported as not found.
    write_archive({}, "0");
    EXPECT_FALSE(build_item_lists({"19", "008"}, message));  // the default codes: another archive
    // The first 22 characters are the fixed wording; what follows them is not compared.
    EXPECT_EQ(message.substr(0, 22), "Archivio non trovato: ");
}

// A plain TEST without the fixture, since parsing the arguments touches no files.
TEST(ItemlistsArgs, DefaultsAndBlanks) {
    const ItemlistsArgs none = parse_itemlists_args({});
    EXPECT_EQ(none.year, "19");
    EXPECT_EQ(none.company, "008");
    const ItemlistsArgs given = parse_itemlists_args({" 25", "002 "});
    EXPECT_EQ(given.year, "25");
    EXPECT_EQ(given.company, "002");
}

}  // namespace
}  // namespace qira::tools
