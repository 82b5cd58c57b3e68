#include "stock/counters.h"

#include <gtest/gtest.h>

#include <string>

namespace qira::stock {
namespace {

// The quick reading of whole numbers must read every field as the number
// reader does.
TEST(WholeNumberTest, ReadsAsTheNumberReader) {
    struct Case {
        std::string text;
        long value;
    };
    for (const Case& c : {Case{"12", 12}, Case{"  12 ", 12}, Case{std::string("12\0\0\0", 5), 12},
                          Case{"", 0}, Case{"    ", 0}, Case{std::string("\0\0", 2), 0}, Case{"-5", -5},
                          Case{"12.7", 12}, Case{"1E3", 1000}, Case{"12 34", 12}, Case{"abc", 0},
                          Case{"1234567890", 1234567890},
                          // Damaged fields no count can hold read 0.
                          Case{"9E99", 0}, Case{"-9E99", 0}, Case{"nan", 0}}) {
        EXPECT_EQ(whole(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace qira::stock
