// The sequential field reader: where a field ends, what a quoted field keeps,
// and lines against runs of n fields across line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/field_stream.h"

namespace qira::tools {
namespace {

using Lines = std::vector<std::vector<std::string>>;

Lines lines_of(std::string_view text) {
    FieldStream in(text);
    Lines lines;
    while (!in.at_end()) lines.push_back(in.next_line());
    return lines;
}

TEST(FieldStream, LinesAndFields) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        {"a,b\nc", {{"a", "b"}, {"c"}}},        // lone LF, no last line end
        {"a\rb\r\n", {{"a"}, {"b"}}},           // lone CR
        {"  x  , y\t1 ,\r\n", {{"x", "y1", ""}}},  // blanks around, tab dropped, empty last field
        {"\"a,b\" ignored,c\r\n", {{"a,b", "c"}}},
        {"\"two\r\nlines\",z\r\n", {{"twolines", "z"}}},  // a quoted line end belongs to the field
        {"\"open\r\n", {{"open"}}},                       // a quote never closed runs to the end
        {"\r\n\r\n", {{""}, {""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines_of(c.text), c.lines) << c.text;
}

TEST(FieldStream, RunsOfFieldsCrossLineEnds) {
    FieldStream in("1,2\r\n3,4,5\r\n6\r\n");
    EXPECT_EQ(in.next_fields(3), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(in.next_fields(2), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(in.next_fields(3), (std::vector<std::string>{"6", "", ""}));
    EXPECT_TRUE(in.at_end());
}

}  // namespace
}  // namespace qira::tools
