/*
 * Checks write_movement_list, which prints the movements matching a selection and returns how many
 * it listed. The tests start from the October selection, narrow it by carrier or supplier, and
 * compare the count, the heading lines and the closing totals of the captured print.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deror_fixture.h"
#include "printed.h"
#include "programs/DEROR/movement_list.h"

namespace qira::deror {
namespace {

using testing::DerorFolder;
using testing::Printed;

// Leaves supplier and carrier at their defaults, which restrict nothing: the first test lists
// movements of both suppliers, with and without a carrier.
MovementSelection october() {
    MovementSelection s;
    s.from = "011023";
    s.to = "311023";
    return s;
}

TEST(MovementList, LinesTotalsAndSelection) {
    DerorFolder f("deror-list");
    f.write_movement(1, "011023", 1, "V", 1, 1500, 500, 101);
    f.write_movement(2, "021023", 1, "V", 1, 2000, 500, 102);
    f.write_movement(3, "031023", 2, "M", 0, 600, 100, 103);
    f.write_movement(4, "011123", 2, "M", 0, 900, 100, 104);  // outside the dates
    f.open_slots();
    Printed p;
    // A movement dated on the first day of the period is included. The net weights 1000, 1500 and
    // 500 make the 3000 of the totals line.
    EXPECT_EQ(write_movement_list(f.archive(), 4, october(), "OLEIFICIO PROVA SRL", p.output()), 3);
    ASSERT_GE(p.lines.size(), 9u);
    EXPECT_EQ(p.lines[1], "OLEIFICIO PROVA SRL - LISTA MOVIMENTI - Dalla data: 01/10/23 Alla data: 31/10/23");
    for (size_t k = 2; k < 8; ++k) EXPECT_EQ(p.lines[k].size(), 162u) << p.lines[k];
    EXPECT_NE(p.lines[7].find("|   0" + std::string(21, ' ') + "|"), std::string::npos) << p.lines[7];  // no carrier
    EXPECT_EQ(p.lines.back(), "     3" + std::string(45, ' ') + "    3000");
    EXPECT_TRUE(p.bytes.ends_with("\f"));

    MovementSelection by_carrier = october();
    by_carrier.carrier = 1;
    by_carrier.carrier_name = "TRASPORTI VERDI";
    Printed q;
    EXPECT_EQ(write_movement_list(f.archive(), 4, by_carrier, "OLEIFICIO PROVA SRL", q.output()), 2);
    // Choosing a carrier adds a heading line with its name, and movement 3, which has no carrier,
    // drops out.
    EXPECT_EQ(q.lines[2], "Vettore   :     1 TRASPORTI VERDI");
}

TEST(MovementList, PagesOfNinetyLinesCarryTheTotals) {
    DerorFolder f("deror-list-pages");
    for (long k = 1; k <= 87; ++k) f.write_movement(k, "151023", 1, "V", 1, 100, 0, 100 + k);
    f.open_slots();
    Printed p;
    EXPECT_EQ(write_movement_list(f.archive(), 87, october(), "OLEIFICIO PROVA SRL", p.output()), 87);
    // 86 movements fill page 1 (4 heading lines), the 87th starts page 2.
    const size_t first_feed = p.bytes.find('\f');
    ASSERT_NE(first_feed, std::string::npos);
    // Totals run on from page to page: 86 movements of 100 kg give 8600 here, and the last page
    // shows 87 and 8700, not its own single row.
    EXPECT_NE(p.bytes.substr(0, first_feed).find("    86" + std::string(45, ' ') + "    8600"), std::string::npos);
    EXPECT_EQ(p.lines.back(), "    87" + std::string(45, ' ') + "    8700");

    Printed none;
    MovementSelection nobody = october();
    nobody.supplier = 2;
    EXPECT_EQ(write_movement_list(f.archive(), 87, nobody, "X", none.output()), 0);
    // With nothing selected the print is a lone form feed, without heading or totals.
    EXPECT_EQ(none.bytes, "\f");
}

}  // namespace
}  // namespace qira::deror
