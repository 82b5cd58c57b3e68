/*
 * Writes the party and type summaries of a few movements and checks the printed rows by position.
 * In a party row the net weight goes into a month column, a type column and the total, so a bad
 * month or type must keep the whole movement out; the number left out is returned and noted below
 * the totals. Positions follow the column widths: twelve months, six types, then the total.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "deror_fixture.h"
#include "printed.h"
#include "programs/DEROR/summaries.h"

namespace qira::deror {
namespace {

using testing::DerorFolder;
using testing::Printed;

// Three October movements: supplier 1 by carrier 1 (1000 and 1500 net),
// supplier 2 on its own (500).
void three_movements(DerorFolder& f) {
    f.write_movement(1, "011023", 1, "V", 1, 1500, 500, 101);
    f.write_movement(2, "021023", 1, "V", 1, 2000, 500, 102);
    // Dated in November and without a carrier, so it stands apart in the month columns and in the
    // carriers' summary.
    f.write_movement(3, "031123", 2, "M", 0, 600, 100, 103);
}

// Column c (from 0) of a row cut at its bars.
std::string cell(const std::string& row, size_t c) {
    // Goes past c + 1 bars and cuts at the next: in "|a|b|" column 1 starts at 3 and gives b. The
    // row must have all those bars, as a failed search would begin again from 0.
    size_t start = 0;
    for (size_t k = 0; k <= c; ++k) start = row.find('|', start) + 1;
    return row.substr(start, row.find('|', start) - start);
}

TEST(Summaries, PartyRowsAreWholeAndAddUp) {
    DerorFolder f("deror-summary");
    three_movements(f);
    f.open_slots();
    Printed p;
    EXPECT_EQ(write_party_summary(f.archive(), 3, PartyKind::supplier, 0, 2, "OLEIFICIO PROVA SRL", p.output()), 0);
    ASSERT_EQ(p.lines.size(), 9u);
    EXPECT_EQ(p.lines[1], "OLEIFICIO PROVA SRL - RIEPILOGO TOTALI FORNITORI (Per Mese e per Qualita' Deror)");
    for (size_t k = 2; k < 8; ++k) EXPECT_EQ(p.lines[k].size(), 226u) << k;
    const std::string& rossi = p.lines[5];
    EXPECT_EQ(rossi.substr(0, 21), "|    1 FRANTOIO ROSSI");
    EXPECT_EQ(cell(rossi, 10), "    2500");  // October
    EXPECT_EQ(cell(rossi, 13), "    2500");  // type 1
    EXPECT_EQ(cell(rossi, 19), "      2500");
    EXPECT_EQ(cell(rossi, 20), "   2");
    EXPECT_EQ(cell(p.lines[6], 11), "     500");  // November
    EXPECT_EQ(p.lines[8].size(), 221u);
    // The months start after 48 characters and take 9 each, so October, the tenth, is at 48 + 81.
    EXPECT_EQ(p.lines[8].substr(48 + 9 * 9, 9), "    2500 ");
    EXPECT_EQ(p.lines[8].substr(48 + 18 * 9), "      3000 ");
    EXPECT_TRUE(p.bytes.ends_with(" \r\n\f"));

    // The carriers' summary leaves out the movement without a carrier; one
    // party selected prints that party alone.
    Printed v;
    // The 1 picks carrier 1 alone, where the 0 above takes every party.
    write_party_summary(f.archive(), 3, PartyKind::carrier, 1, 2, "X", v.output());
    ASSERT_EQ(v.lines.size(), 8u);
    EXPECT_EQ(v.lines[5].substr(0, 22), "|    1 TRASPORTI VERDI");
    EXPECT_EQ(v.lines[7].substr(48 + 18 * 9), "      2500 ");
}

TEST(Summaries, MovementsOutsideTheTablesAreLeftOutAndNoted) {
    DerorFolder f("deror-summary-outside");
    three_movements(f);
    f.write_movement(4, "011323", 1, "V", 1, 900, 0, 104);  // month 13
    f.write_movement(5, "01A023", 1, "V", 1, 900, 0, 105);  // damaged month
    f.write_movement(6, "011023", 7, "M", 0, 900, 0, 106);  // supplier beyond the count
    archives::Movs m;
    f.open_slots();
    // Movement 3 is read back and stored as movement 7 with only its type changed.
    f.archive().get(71, 3);
    archives::L_71(f.archive().buffer(71), m);
    m.pom_type = testing::num(9);
    f.put(71, 7, m, archives::W_71);  // type 9
    Printed p;
    EXPECT_EQ(write_party_summary(f.archive(), 7, PartyKind::supplier, 0, 2, "X", p.output()), 4);
    EXPECT_EQ(p.lines[8].substr(48 + 18 * 9), "      3000 ");
    EXPECT_EQ(p.lines[9], "Nota: 4 movimenti non riepilogati (fornitore, vettore, mese o tipo fuori tabella)");
    Printed t;
    // Types are summed whoever the supplier is, so movement 6 counts here: 3000 and 900 give 3900.
    EXPECT_EQ(write_type_summary(f.archive(), 7, "X", t.output()), 3);
    ASSERT_EQ(t.lines.size(), 14u);
    for (size_t k = 2; k < 12; ++k) EXPECT_EQ(t.lines[k].size(), 146u) << k;
    EXPECT_EQ(t.lines[5].substr(0, 27), "|Centrifuga               |");
    EXPECT_EQ(t.lines[12].substr(27 + 12 * 9), "      3900 ");
}

TEST(Summaries, EightySixPartiesFillAPage) {
    DerorFolder f("deror-summary-pages");
    f.open_slots();
    Printed p;
    write_party_summary(f.archive(), 0, PartyKind::supplier, 0, 87, "X", p.output());
    const size_t feed = p.bytes.find('\f');
    // Without a feed the count below would run past the end of the text, so the test stops here.
    ASSERT_NE(feed, std::string::npos);
    // Heading (5 lines), 86 parties, the border; then party 87 on a new page
    // with its heading, the border and the totals.
    EXPECT_EQ(std::count(p.bytes.begin(), p.bytes.begin() + static_cast<long>(feed), '\n'), 92);
    // Index 92 is the first line of the second page, and its five heading lines put party 87 at
    // 97.
    EXPECT_EQ(p.lines[92], "\x1B&a0R\x1B&a0C");
    EXPECT_EQ(p.lines[97].substr(0, 6), "|   87");
    EXPECT_EQ(p.lines.back().substr(48 + 18 * 9), "         0 ");
}

}  // namespace
}  // namespace qira::deror
