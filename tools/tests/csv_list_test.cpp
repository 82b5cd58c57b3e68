#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/csv_list.h"

namespace qira::tools {
namespace {

std::vector<std::string> fields(std::string_view line, bool* open = nullptr) {
    std::vector<std::string> out;
    for (const std::string_view f : split_fields(line, open)) out.emplace_back(f);
    return out;
}

TEST(CsvList, SplitsFieldsByTheCommaRule) {
    using V = std::vector<std::string>;
    struct Case { const char* line; V expected; } cases[] = {
        {"ROSSI,MESSINA,12", V{"ROSSI", "MESSINA", "12"}},
        {"  ROSSI MARIO  ,  ME ,", V{"ROSSI MARIO", "ME", ""}},  // blanks around dropped, inner kept
        {"\"A, B\",C", V{"A, B", "C"}},                           // quoted comma does not separate
        {" \" x \"ignored,C", V{" x ", "C"}},                     // after the closing quote up to the comma
        {"a\"b,c", V{"a\"b", "c"}},                               // a quote inside is plain text
        {",,", V{"", "", ""}},
        {"", V{""}},
        {"~,TOTALI,,,", V{"~", "TOTALI", "", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(fields(c.line), c.expected) << c.line;
}

TEST(CsvList, ListFieldKeepsOneFieldOnOneRow) {
    struct Case { std::string text; char comma; std::string expected; } cases[] = {
        {"ROSSI, MARIO", '.', "ROSSI. MARIO"},
        {"A,B,C", 0, "ABC"},
        {"\"OLIO\" EVO", '.', "'OLIO' EVO"},         // a leading quote would open a quoted field
        {std::string("A\r\nB\0C\x7f", 7), '.', "A  B C "},  // a CR or LF would end the row
        {"CAFF\x8a", '.', "CAFF\x8a"},               // code page 437 letters stay
    };
    for (const Case& c : cases) {
        const std::string field = list_field(c.text, c.comma);
        EXPECT_EQ(field, c.expected);
        EXPECT_EQ(fields(field).size(), 1u) << field;
        EXPECT_EQ(split_lines(field).size(), 1u) << field;
    }
}

// Every byte value at every place of texts shorter and longer than the
// eight bytes the check takes at a time, among neighbours that need no
// mending (the high ones included, whose bits the check must not mistake).
TEST(CsvList, ListFieldMendsEveryByteWhereverItStands) {
    for (const char neighbour : {'A', '\xFF', '~'})
        for (size_t length : {1u, 7u, 8u, 9u, 17u})
            for (size_t at = 0; at < length; ++at)
                for (int b = 0; b < 256; ++b) {
                    std::string text(length, neighbour);
                    text[at] = static_cast<char>(b);
                    std::string expected(length, neighbour);
                    const auto u = static_cast<unsigned char>(b);
                    expected[at] = b == ',' ? '.' : b == '"' ? '\'' : u < 0x20 || u == 0x7F ? ' ' : text[at];
                    ASSERT_EQ(list_field(text), expected) << "byte " << b << " at " << at << " of " << length;
                }
}

TEST(CsvList, QuoteLeftOpenRunsToTheLineEndAndIsTold) {
    bool open = false;
    EXPECT_EQ(fields("A,\"B,C", &open), (std::vector<std::string>{"A", "B,C"}));
    EXPECT_TRUE(open);
    fields("A,\"B\",C", &open);
    EXPECT_FALSE(open);
}

TEST(CsvList, LinesEndAtCrLfOrLf) {
    const std::vector<std::string_view> lines = split_lines("A\r\nB\n\r\nC");
    EXPECT_EQ(lines, (std::vector<std::string_view>{"A", "B", "", "C"}));
    EXPECT_TRUE(split_lines("").empty());
    EXPECT_EQ(split_lines("A\r\n").size(), 1u);
}

TEST(CsvList, FormatFieldGivesWidthAlignmentColourAndStyle) {
    using dialog::Align;
    struct Case { const char* field; int width; Align align; char colour; char style; } cases[] = {
        {"12>", 12, Align::Right, 0, 0},      {"7>gB", 7, Align::Right, 'g', 'B'},
        {"6> ", 6, Align::Right, 0, 0},       {"25", 25, Align::Left, 0, 0},
        {"5|", 5, Align::Centre, 0, 0},       {"4>|", 4, Align::Centre, 0, 0},  // the last one counts
        {"10|>", 10, Align::Right, 0, 0},     {"8>b", 8, Align::Right, 0, 0},   // lower-case b: nothing
        {"9RcGI", 9, Align::Left, 'G', 'I'},  {"0", 0, Align::Left, 0, 0},
        {">R", 0, Align::Right, 'R', 0},      {"", 0, Align::Left, 0, 0},
    };
    for (const Case& c : cases) {
        const ColumnFormat f = parse_format_field(c.field);
        EXPECT_EQ(f.width, c.width) << c.field;
        EXPECT_EQ(f.align, c.align) << c.field;
        EXPECT_EQ(f.colour, c.colour) << c.field;
        EXPECT_EQ(f.style, c.style) << c.field;
    }
}

TEST(CsvList, FormatLineDropsEveryTildeAndFillsMissingColumns) {
    const std::vector<ColumnFormat> f = parse_format_line("~20~ ,40,2>", 4);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].width, 20);
    EXPECT_EQ(f[1].width, 40);
    EXPECT_EQ(f[2].width, 2);
    EXPECT_EQ(f[3].width, 0);  // not given: hidden
}

}  // namespace
}  // namespace qira::tools
