/*
 * Checks a Record as a buffer of fixed length: text is written and read by offset and width
 * without spilling into neighbouring bytes, numbers are parsed from those same bytes, and the
 * helpers that trim, pad and replace NULs are tried on their own.
 */
#include "archives/record.h"

#include <gtest/gtest.h>

using namespace qira::archives;

TEST(Record, ANewRecordIsBlankAndTextFieldsAreCutOrBlankPadded) {
    Record r(50);
    EXPECT_EQ(r.bytes(), std::string(50, ' '));
    r.bytes()[4] = r.bytes()[45] = '-';
    r.set_text(5, 40, std::string(45, 'x'));
    EXPECT_EQ(r.text(5, 40), std::string(40, 'x'));
    EXPECT_EQ(r.bytes()[45], '-');  // the next byte is untouched
    r.set_text(5, 40, "abc");
    EXPECT_EQ(r.text(5, 40), "abc" + std::string(37, ' '));
    EXPECT_EQ(r.bytes()[4], '-');
}

TEST(Record, FieldsBeyondTheEndReadAsNothingAndAreNotWritten) {
    Record r(10);
    // Offset 8 leaves room for two of the five bytes, so "he" is stored and the record does not
    // grow.
    r.set_text(8, 5, "hello");
    EXPECT_EQ(r.size(), 10u);
    EXPECT_EQ(r.text(8, 5), "he");
    EXPECT_EQ(r.text(20, 5), "");
    EXPECT_EQ(r.number(20, 5), 0);
}

TEST(Record, NumbersNulsAndTail) {
    Record r(std::string(12, '\0'));
    EXPECT_EQ(r.number(0, 5), 0);  // all NUL
    r.set_text(0, 6, " 12.5");
    EXPECT_FLOAT_EQ(r.number(0, 6), 12.5f);
    EXPECT_DOUBLE_EQ(r.number_double(0, 6), 12.5);
    // Blanks bytes 6 to 9 only, so the NULs at 10 and 11 stay until the CR LF tail overwrites
    // them.
    r.nul_to_blank(6, 4);
    EXPECT_EQ(r.text(6, 6), std::string("    \0\0", 6));
    r.set_crlf_tail();
    EXPECT_EQ(r.text(10, 2), "\r\n");
}

TEST(Record, TextHelpers) {
    EXPECT_EQ(trim_right("  ab  "), "  ab");
    EXPECT_EQ(trim("  ab c  "), "ab c");
    EXPECT_EQ(trim("    "), "");
    EXPECT_EQ(nul_to_blank(std::string("a\0b", 3)), "a b");
    EXPECT_EQ(fit("abcdef", 3), "abc");
    EXPECT_EQ(fit("ab", 4), "ab  ");
}
