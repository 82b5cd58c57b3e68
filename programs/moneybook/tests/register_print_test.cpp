// The cash register print on a fixture register: date order, page feet
// with their three kinds of totals, blocks kept whole, 127 columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archives/numtext.h"
#include "programs/moneybook/register_print.h"
#include "testsupport/records.h"

namespace qira::moneybook {
namespace {

// One movement as a test writes it. Amounts left out are zero, and suppliers and customers cannot
// be set, so their columns are expected as 0.00.
struct Cash {
    std::string date;
    std::vector<std::string> text;
    float in = 0, out = 0, bank = 0;
};

// Writes movements into a register folder of its own and prints from that same archive; put() must
// come before print(), since it sets the count that print() passes on.
class Register {
public:
    Register() : folder_("moneybook-register", "24") {}
    void put(const std::vector<Cash>& movements) {
        long k = 0;
        // Movements are numbered from 1 in the order given, whatever their dates, so a test can
        // list them out of date order and recognise them by number in the print.
        for (const Cash& c : movements) {
            archives::Cassa m;
            m.cash_date = c.date;
            // A movement takes at most three description lines; further texts are dropped.
            for (size_t i = 0; i < c.text.size() && i < 3; ++i) m.cash_description[i] = c.text[i];
            m.cash_in = archives::number_field(c.in);
            m.cash_out = archives::number_field(c.out);
            m.cash_bank = archives::number_field(c.bank);
            folder_.put(archives::Cassa_slot, ++k, m, archives::W_45);
        }
        count_ = k;
    }
    std::vector<std::string> print(const std::string& from, const std::string& to) {
        return cash_register(folder_.archive(), count_, from, to);
    }

private:
    testsupport::RecordFolder folder_;
    long count_ = 0;
};

// Finds the first line at or after from that begins with start, or npos. Passing the index after
// an earlier hit finds the same line on a later page.
size_t find_line(const std::vector<std::string>& lines, const std::string& start, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0) return i;
    return std::string::npos;
}

// The movements are stored out of date order and fall before, inside and after the period, so
// sorting, carrying over and leaving out are checked in one print.
TEST(CashRegister, DateOrderCarryOverAndTheFootOfThePage) {
    Register r;
    r.put({{"150124", {"INCASSO"}, 100, 0, 0},
           {"050124", {"VERSAMENTO", "IN BANCA", ""}, 0, 30, 30},
           {"201223", {"DICEMBRE"}, 500, 200, 0},     // before the period: carried over
           {"050124", {"STESSO GIORNO"}, 10, 0, 0},   // after movement 2 on its day
           {"010224", {"FEBBRAIO"}, 999, 0, 0}});     // after the period: nowhere
    const std::vector<std::string> lines = r.print("010124", "310124");
    ASSERT_FALSE(lines.empty());
    for (const std::string& l : lines) {
        // Form feeds and lines holding an escape character are not measured; the heading line is
        // expected one column shorter than the others.
        if (l == "\f" || l.find('\x1B') != std::string::npos) continue;
        EXPECT_EQ(l.size(), l.rfind(" STAMPA", 0) == 0 ? 126u : 127u) << l;
    }
    const size_t second = find_line(lines, "|05/01/24|    2|VERSAMENTO");
    const size_t fourth = find_line(lines, "|05/01/24|    4|STESSO GIORNO");
    const size_t first = find_line(lines, "|15/01/24|    1|INCASSO");
    // Expected order is 2, 4, 1: the two movements of 5 January by number, then 15 January,
    // although movement 1 was stored first.
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(second, fourth);
    EXPECT_LT(fourth, first);
    EXPECT_EQ(lines[second + 1].substr(0, 24), "|        |     |IN BANCA");
    EXPECT_EQ(find_line(lines, "|01/02/24"), std::string::npos);
    const size_t foot = find_line(lines, "|         - ENTRATE:");
    ASSERT_NE(foot, std::string::npos);
    // Page: 110 in, 30 out, 30 bank; carried: 500 in, 200 out.
    EXPECT_EQ(lines[foot], "|         - ENTRATE:      610.00                TOTALI DI PAGINA: |     110.00|      30.00|"
                           "      30.00|       0.00|       0.00|");
    EXPECT_EQ(lines[foot + 1], "| CASSA   - USCITE :      230.00                RIPORTI         : |     500.00|     200.00|"
                               "       0.00|       0.00|       0.00|");
    // The balance is cash alone: 610.00 in less 230.00 out gives 380.00, and the 30.00 in the bank
    // column does not enter it.
    EXPECT_EQ(lines[foot + 2], "|         - SALDO  :      380.00                T O T A L I     : |     610.00|     230.00|"
                               "      30.00|       0.00|       0.00|");
    EXPECT_EQ(lines.back(), "\f");
}

TEST(CashRegister, PagesHoldWholeBlocksAndCarryTheirTotals) {
    Register r;
    std::vector<Cash> many;
    // Each movement brings in 1.00, so a total of takings is also the number of movements it
    // covers.
    for (int i = 0; i < 20; ++i) many.push_back({"100124", {"RIGA", "SECONDA"}, 1, 0, 0});
    r.put(many);
    const std::vector<std::string> lines = r.print("010124", "310124");
    // A block of three lines from counter 6: eleven blocks reach 39, the
    // twelfth 42; the page then has its foot.
    const size_t foot1 = find_line(lines, "|         - ENTRATE:");
    ASSERT_NE(foot1, std::string::npos);
    EXPECT_NE(lines[foot1].find("TOTALI DI PAGINA: |      12.00|"), std::string::npos) << lines[foot1];
    EXPECT_LE(foot1 + 5, 48u);  // the page and its foot fit the landscape page
    // The search starts one line after the first foot; from foot1 itself it would find the same
    // line again.
    const size_t foot2 = find_line(lines, "|         - ENTRATE:", foot1 + 1);
    ASSERT_NE(foot2, std::string::npos);
    // The second page carries over the 12.00 of the first, and its own eight movements bring the
    // total to 20.00.
    EXPECT_NE(lines[foot2 + 1].find("RIPORTI         : |      12.00|"), std::string::npos) << lines[foot2 + 1];
    EXPECT_NE(lines[foot2 + 2].find("T O T A L I     : |      20.00|"), std::string::npos) << lines[foot2 + 2];
    EXPECT_NE(find_line(lines, " STAMPA MOVIMENTI CASSA", foot1), std::string::npos);  // the heading again
}

// The one movement lies before the period, so it could be carried over at most; a carried amount
// alone must not open a page.
TEST(CashRegister, NoMovementInThePeriodPrintsNoPage) {
    Register r;
    r.put({{"150124", {"INCASSO"}, 100, 0, 0}});
    EXPECT_TRUE(r.print("010224", "290224").empty());
}

}  // namespace
}  // namespace qira::moneybook
