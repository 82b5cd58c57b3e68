// Reading the partner's order file: one line rule for the count and the
// load, orders grouped as they follow each other, and every value that
// picks a record or fills a field checked before anything is written.
#include <gtest/gtest.h>

#include "programs/relaydesk/order_file.h"

namespace qira::relaydesk {
namespace {

// The field count is that of a line, not a sum: two lines of eight give 8. The third case has no
// end on its last line and still counts 2. In the fourth, the literal is split after \x1a because
// the 8 that follows would be read as part of the hex escape.
TEST(OrderFile, LinesEndAtCrLfLfOrCrAndAControlZEndsTheFile) {
    struct Case {
        std::string bytes;
        long lines, fields;
    } cases[] = {
        {"7,01122026,1,1,10,8.5,7.5,x\r\n7,01122026,1,2,3,2,0,x\r\n", 2, 8},
        {"7,01122026,1,1,10,8.5,0\n7,01122026,1,2,3,2,0\n", 2, 7},
        {"7,01122026,1,1,10,8.5,0\r7,01122026,1,2,3,2,0", 2, 7},
        {"7,01122026,1,1,10,8.5,0\r\n\x1a" "8,01122026,1,1,1,1,0\r\n", 1, 7},
        {"", 0, 0},
        {"\x1a", 0, 0},
    };
    for (const Case& c : cases) {
        const OrderFile f = read_order_file(c.bytes);
        EXPECT_EQ(f.line_count, c.lines) << c.bytes;
        EXPECT_EQ(f.field_count, c.fields) << c.bytes;
    }
}

// Of five lines, three are kept: two for order 7 and one for order 8. Order 8 closes order 7, so
// the last line cannot join it and is dropped.
TEST(OrderFile, AnOrderMetAgainAfterAnotherIsDroppedAndCounted) {
    const OrderFile f = read_order_file(
        "Ordine,Data,Cliente,Articolo,Qta,Prezzo,Sconto,Note\r\n"
        "7,01122026,1,1,10,8.5,7.5,x\r\n"
        "7,01122026,1,2,3,2,0,x\r\n"
        "8,011226,2,3,1,8.5,0,y\r\n"
        "7,01122026,1,1,1,1,0,z\r\n");
    // Asserted, not expected, because the lines below index both orders.
    ASSERT_EQ(f.orders.size(), 2u);
    EXPECT_EQ(f.dropped_lines, 2);  // the heading and the late line of order 7
    const Order& seven = f.orders[0];
    EXPECT_EQ(seven.number, 7);
    // The century is left out: 01122026 is held as 011226.
    EXPECT_EQ(seven.date, "011226");
    EXPECT_EQ(seven.customer, 1);
    ASSERT_EQ(seven.lines.size(), 2u);
    EXPECT_EQ(seven.lines[0].quantity, "10");
    EXPECT_EQ(seven.lines[0].price, "8.5");
    // The discount is held in two characters, so 7.5 stands as "7.".
    EXPECT_EQ(seven.lines[0].discount, "7.");
    EXPECT_EQ(seven.lines[1].article, 2);
    EXPECT_EQ(f.orders[1].date, "011226");  // six digits and eight give one date
    EXPECT_TRUE(seven.problem.empty() && f.orders[1].problem.empty());
}

// Article 0 or abc merely leaves out the line and the order stays valid, while 1e3 refuses it. A
// quantity of ten digits is too long for the nine characters of the line's field, and 31022026
// fails because February has no day 31.
TEST(OrderFile, ValuesThatDoNotFitOrNameNoRecordRefuseTheWholeOrder) {
    // The expected number of lines counts just for cases without a problem; in the others it is a
    // filler.
    struct Case {
        std::string line, problem;
        size_t lines;
    } cases[] = {
        {"7,01122026,1,0,5,1,0", "", 0},             // article 0: no document line
        {"7,01122026,1,abc,5,1,0", "", 0},           // nor one that is not a number
        {"7,\"01122026\",1,\"1\",\" 15\",1,0", "", 1},  // quoted fields
        {"7,01122026,1,1,\"1,5\",1,0", "riga 1: quantita' non valida (1,5)", 0},  // not read as 1
        {"7,1/1/26,1,1,1,1,0", "data non valida 1/1/26", 0},
        {"7,31022026,1,1,1,1,0", "data non valida 31022026", 0},
        {"7,01122026,0,1,1,1,0", "cliente non valido 0", 0},
        {"7,01122026,1x,1,1,1,0", "cliente non valido 1x", 0},
        {"7,01122026,1,1e3,1,1,0", "riga 1: articolo non valido 1e3", 0},
        {"7,01122026,1,1,1234567890,1,0", "riga 1: quantita' troppo grande", 0},
        {"7,01122026,1,1,1,123456789012,0", "riga 1: prezzo troppo grande", 0},
        {"7,01122026,1,1," + std::string(5000, '9') + ",1,0", "riga 1: quantita' troppo grande", 0},
        {"7,01122026,1,1,1e38,1,0", "riga 1: quantita' non valida (1e38)", 0},
        {"7,01122026,1,1,1,\xe8\xe8,0", "riga 1: prezzo non valido (\xe8\xe8)", 0},
        {"7,01122026,1,1,1,-,0", "riga 1: prezzo non valido (-)", 0},
        {"7,01122026,1,1,1,1,5%", "riga 1: sconto non valido", 0},
        {"7,01122026,1,1,1,1,100", "riga 1: sconto non valido", 0},
        {"7,01122026,1,1,1,1,-5", "riga 1: sconto non valido", 0},
        {"7,01122026,1,1,1,1", "riga 1 incompleta", 0},
    };
    for (const Case& c : cases) {
        const OrderFile f = read_order_file(c.line + "\r\n");
        // A refused order stays in the list with its problem, so the load can report it by number.
        ASSERT_EQ(f.orders.size(), 1u) << c.line;
        EXPECT_EQ(f.orders[0].problem, c.problem) << c.line;
        if (c.problem.empty()) {
            EXPECT_EQ(f.orders[0].lines.size(), c.lines) << c.line;
        }
    }
    // One line more than the limit of 100, all of the same order.
    std::string many;
    for (int k = 0; k < 101; ++k) many += "9,01122026,1,1,1,1,0\r\n";
    EXPECT_EQ(read_order_file(many).orders.at(0).problem, "oltre 100 righe");
}

// The number must be 1 to 9999999: 12345678 has a digit too many, and 1e6 is refused for its
// letter although it would fit as a value.
TEST(OrderFile, OrderNumbersAreDigitsOnlyAndFitTheDocumentNumber) {
    for (const char* number : {"0", "-3", "7abc", "1e6", "12345678", ""}) {
        const OrderFile f = read_order_file(std::string(number) + ",01122026,1,1,1,1,0\r\n");
        // A bad number leaves no order to hold a problem, so the line is dropped and counted
        // instead of refused.
        EXPECT_TRUE(f.orders.empty()) << number;
        EXPECT_EQ(f.dropped_lines, 1) << number;
    }
    // The largest number passes, and so does a blank before it.
    EXPECT_EQ(read_order_file(" 9999999,01122026,1,1,1,1,0\r\n").orders.at(0).number, 9999999);
}

}  // namespace
}  // namespace qira::relaydesk
