// End-to-end: itemdesk's windows on a real terminal inside a private tmux
// server, on a folder with two articles: the sizes grid booking its total,
// the bulk price change asking with its count, the oil check of a packaged
// oil's first component; and the import of a one-line list into an empty
// archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/company.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::itemdesk {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

// Each test seeds the files through `archive`, closes it, drives the program by keys in its own
// terminal, then reads the stored bytes straight from disk, so what is checked is what the program
// really wrote.
class ItemdeskWindowsTmux : public testsupport::ProgramWalk {
protected:
    ItemdeskWindowsTmux() : ProgramWalk("itemdesk") {}

    void SetUp() override {
        ProgramWalk::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it is
        // tested here before the folder is filled.
        if (IsSkipped() || HasFatalFailure()) return;
        archive.codes() = {"25", "DAT", "DAT", "", "", "", ""};
        company.work_date("010125", "");
        archive.close_all();
    }
    // Article k as `set` makes it from a blank record; the count follows.
    void article(long k, const std::function<void(archives::Artico&)>& set) {
        archives::Artico a;
        // Unpacking a record of spaces first gives the fields that `set` leaves alone the values
        // of a blank record.
        archives::L_6(archives::Record(std::string(archives::Artico_length, ' ')), a);
        set(a);
        company.article(k, a);
        archive.close_all();
    }
    bool start(const TmuxSession& s) const { return ProgramWalk::start(s, folders, 130, 50); }
    static std::string stored(const std::string& file, size_t length, long k, size_t offset, size_t width) {
        // Records count from 1: article 2 at offset 110 with length 1000 starts at byte 1110. A
        // start beyond the end of the file makes substr throw.
        return testsupport::read_file(file).substr(static_cast<size_t>(k - 1) * length + offset, width);
    }
    static std::string articles(long k, size_t offset, size_t width) {
        return stored("ARTICO25.DAT", 1000, k, offset, width);
    }

    // Members are built in this order and destroyed in reverse: the folder outlives the archive,
    // and the archive the company that refers to it.
    testsupport::WorkAndRoot folders{"qira-itemdesk-windows"};
    archives::Archive archive;
    testsupport::Company company{archive};
};

TEST_F(ItemdeskWindowsTmux, SizesRecalculationAndComponents) {
    article(1, [](archives::Artico& a) {
        a.art_description = "OLIO EVO BIO 1L";
        a.art_has_sizes = "S";
        a.art_register_code = "CVE";
        a.art_organic = "X";
        a.art_cold_extracted = "X";
        // A first price of 100 makes the later +10 % a round 110; article 2 is left without a
        // price to show that nothing stays nothing.
        a.art_price1_5[0] = archives::number_field_double(100);
    });
    article(2, [](archives::Artico& a) {
        a.art_description = "OLIO EXTRAVERGINE SFUSO";
        a.art_register_code = "SEE";
        a.art_organic = "X";
        a.art_cold_extracted = "X";
    });
    TmuxSession s("itemdeskwin");
    ASSERT_TRUE(start(s));
    ASSERT_TRUE(s.shows("Ric Listin")) << s.screen();

    // Sizes of article 1: "XS" with 2, then 5, then 1.
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("Duplica Ar")) << s.screen();
    s.keys_one_by_one({"F7"});
    ASSERT_TRUE(s.shows("T Standard")) << s.screen();
    s.type("XS");
    s.keys_one_by_one({"Enter", "2", "Enter", "Enter"});
    ASSERT_TRUE(s.shows(" Totale          2")) << s.screen();
    // The size's name fills five bytes and its quantity the next five, both padded with blanks.
    EXPECT_EQ(stored("TAGLIE25.DAT", 500, 1, 0, 10), "XS   2    ");
    EXPECT_EQ(archives::read_number(articles(1, 90, 10)), 2);
    // Waiting for the new total before the next keys keeps the second correction from being typed
    // over an unfinished first one.
    for (const char* quantity : {"5", "1"}) {
        s.keys_one_by_one({"Up", "Enter", quantity, "Enter", "Enter"});
        ASSERT_TRUE(s.shows(std::string(" Totale          ") + quantity)) << s.screen();
    }
    // A rise and a fall are booked in separate fields: from 2 to 5 adds 3 at offset 90, making 5;
    // from 5 to 1 adds 4 at offset 100. The difference, 5 - 4, is the quantity 1 on screen.
    EXPECT_EQ(archives::read_number(articles(1, 90, 10)), 5);
    EXPECT_EQ(archives::read_number(articles(1, 100, 10)), 4);
    s.keys_one_by_one({"Escape", "Escape"});
    ASSERT_TRUE(s.shows("Ric Listin", "T Standard")) << s.screen();

    // Every supplier, every category, +10 %: asked with the count.
    s.keys_one_by_one({"F2"});
    ASSERT_TRUE(s.shows("Variazione [+ -]")) << s.screen();
    s.keys_one_by_one({"0", "Enter", "Enter", "+", "Enter", "1", "0", "Enter"});
    ASSERT_TRUE(s.shows("Articoli da variare: 2  PROCEDO [S/N]:")) << s.screen();
    s.keys_one_by_one({"S", "Enter"});
    ASSERT_TRUE(s.shows("2 articoli variati")) << s.screen();
    s.keys_one_by_one({"Enter"});
    // The price is stored as number text with a leading blank for the sign, padded to twelve
    // bytes: four for " 110" and eight blanks.
    EXPECT_EQ(articles(1, 110, 12), " 110" + std::string(8, ' '));
    // The article without a price is counted among the two changed, yet ten percent of zero leaves
    // it at zero.
    EXPECT_EQ(archives::read_number(articles(2, 110, 12)), 0);
    EXPECT_TRUE(fs::exists("ARTICO25.DAT.BAK"));

    // The bulk oil of class E as the first component of the class V oil.
    ASSERT_TRUE(s.shows("Ric Listin", "articoli variati")) << s.screen();
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("Duplica Ar")) << s.screen();
    // Taken before the component window opens, so the comparison further down proves that the
    // refused component left no trace in the file.
    const std::string before = testsupport::read_file("COMPO25.DAT");
    s.keys_one_by_one({"F5"});
    ASSERT_TRUE(s.shows("Canc Compo")) << s.screen();
    s.keys_one_by_one({"1", "Enter", "2", "Enter"});
    ASSERT_TRUE(s.shows("Occorre")) << s.screen();
    // The whole row is matched with its frame bars, so the two classes shown the other way round
    // would fail.
    EXPECT_NE(s.screen().find("Olio Tipo   \u2502E\u2502 Occorre \u2502V\u2502"), std::string::npos) << s.screen();
    // A key closes the warning; ESC on the code gives the row prompt back.
    s.keys_one_by_one({"Enter", "Escape"});
    ASSERT_TRUE(s.shows("N° Riga [1/15]:", "Occorre")) << s.screen();
    EXPECT_EQ(testsupport::read_file("COMPO25.DAT"), before);
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Duplica Ar", "Canc Compo")) << s.screen();
}

TEST_F(ItemdeskWindowsTmux, ImportIntoAnEmptyArchive) {
    // The line has 45 fields, most of them empty. The comma inside the quoted field 2 must not
    // split it, or the later fields would shift by one.
    std::string line;
    for (int field = 1; field <= 45; ++field) {
        if (field > 1) line += ",";
        if (field == 2) line += "\"OLIO NOVELLO, 1L\"";
        if (field == 7) line += "22";
        if (field == 8) line += "12.20";
    }
    testsupport::write_file("XXARTICOLI.CSV", line + "\r\n");
    TmuxSession s("itemdeskimp");
    ASSERT_TRUE(start(s));
    ASSERT_TRUE(s.shows("Ric Listin")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Duplica Ar")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Importa")) << s.screen();
    s.keys_one_by_one({"F5"});
    ASSERT_TRUE(s.shows("Procedo [S/N]:")) << s.screen();
    s.keys_one_by_one({"S", "Enter"});
    ASSERT_TRUE(s.shows("1 articoli importati")) << s.screen();
    s.keys_one_by_one({"Enter"});
    EXPECT_EQ(articles(1, 0, 16), "OLIO NOVELLO, 1L");
    // The list's 12.20 is stored without the 22 percent of field 7: 12.20 / 1.22 = 10.
    EXPECT_EQ(articles(1, 110, 12), " 10" + std::string(9, ' '));
    // The blank after the 1 rules out a count such as 10 or 12.
    EXPECT_EQ(testsupport::read_file("INDART25.DAT").substr(0, 2), "1 ");
}

}  // namespace
}  // namespace qira::itemdesk
