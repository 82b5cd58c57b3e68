/*
 * Checks write_intake_register, which prints the movements of a period as numbered rows and
 * returns the last register number used. The tests store movements through the folder fixture,
 * open the slots and capture the print in Printed, whose lines show the row layout and whose raw
 * bytes show the form feeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "deror_fixture.h"
#include "printed.h"
#include "programs/DEROR/intake_register.h"

namespace qira::deror {
namespace {

using testing::DerorFolder;
using testing::Printed;

TEST(IntakeRegister, RowsInDateOrderNumberedOnFromTheLastNumber) {
    DerorFolder f("deror-register");
    f.write_movement(1, "051023", 1, "V", 1, 1500, 500, 101);
    f.write_movement(2, "031023", 2, "M", 0, 700, 200, 102);
    f.write_movement(3, "051023", 2, "M", 0, 400, 100, 103);
    f.write_movement(4, "041023", 0, "", 0, 0, 0, 104);  // emptied
    f.write_movement(5, "300923", 1, "M", 0, 900, 0, 105);  // before the period
    f.open_slots();
    Printed p;
    // Movements 2, 1 and 3 fall in the period and take 11, 12 and 13 after the 10 passed in.
    // Movements 1 and 3 share a date and keep their file order.
    EXPECT_EQ(write_intake_register(f.archive(), 5, {"011023", "311023"}, 10, "OLEIFICIO PROVA SRL", p.output()), 13);
    ASSERT_EQ(p.lines.size(), 13u);
    EXPECT_EQ(p.lines[1], "OLEIFICIO PROVA SRL                      - REGISTRO DEGLI STABILIMENTI DI ESTRAZIONE "
                          "DELL'OLIO DALLE SANSE");
    for (size_t k = 2; k < p.lines.size(); ++k) EXPECT_EQ(p.lines[k].size(), 142u) << k;
    EXPECT_EQ(p.lines[9].substr(0, 106),
              "|     11 |DDT |D2        | 03/10/23 | 03/10/23 |       500 |FRANTOIO BIANCHI                        |TRANI");
    EXPECT_EQ(p.lines[10].substr(0, 18), "|     12 |DDT |D1 ");
    EXPECT_EQ(p.lines[11].substr(0, 18), "|     13 |DDT |D3 ");
    EXPECT_EQ(p.lines[12], p.lines[8]);  // the closing rule
    EXPECT_TRUE(p.bytes.ends_with("+\r\n\f"));

    // A period without movements: no heading, one form feed, the number kept.
    Printed none;
    EXPECT_EQ(write_intake_register(f.archive(), 5, {"011123", "301123"}, 10, "X", none.output()), 10);
    EXPECT_EQ(none.bytes, "\f");
}

TEST(IntakeRegister, EightyTwoRowsToAPage) {
    DerorFolder f("deror-register-pages");
    for (long k = 1; k <= 83; ++k) f.write_movement(k, "151023", 1, "M", 0, 100, 0, 100 + k);
    f.open_slots();
    Printed p;
    // The count passed in limits the reading to 82 of the 83 stored movements, and the empty
    // period leaves none of those out.
    EXPECT_EQ(write_intake_register(f.archive(), 82, {"", ""}, 0, "X", p.output()), 82);
    EXPECT_EQ(std::count(p.bytes.begin(), p.bytes.end(), '\f'), 2);
    EXPECT_TRUE(p.bytes.ends_with("+\r\n\f\f"));
    Printed q;
    EXPECT_EQ(write_intake_register(f.archive(), 83, {"", ""}, 0, "X", q.output()), 83);
    EXPECT_EQ(q.lines.size(), 9u + 82 + 1 + 9 + 1 + 1);
    EXPECT_EQ(q.lines[101].substr(0, 10), "|     83 |");
}

}  // namespace
}  // namespace qira::deror
