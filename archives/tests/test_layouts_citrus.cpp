/*
 * Checks the citrus layouts by reading bytes into a struct with L_n and writing them back with
 * W_n. Patterned records from stored() pass through round_trip() and must come out unchanged,
 * while the other tests place single values at fixed offsets to pin down positions, number
 * parsing, defaults and blank filling. Slot 313 is tested apart, because W_313 keeps the buffer's
 * bytes behind its quantities and so needs the buffer that was read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "archives/layouts.h"

namespace qira::archives {
namespace {

// A record as the citrus programs store it: every field byte a printable
// character, the bytes no field covers blank, the CR LF tail where the file
// has one.
std::string stored(size_t length, std::vector<std::pair<size_t, size_t>> blank, bool crlf) {
    std::string bytes(length, ' ');
    // Steps of 7 modulo 43 give characters from '0' to 'Z' and repeat only after 43 bytes: bytes
    // 0, 1 and 6 are '0', '7' and 'Z'. Neighbours differ, so a field shifted by one byte shows up
    // in the comparison.
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('0' + (i * 7) % 43);
    // Each pair is a start and an end one past the last blank byte. With a CR LF tail the range
    // stops two short of the length, as {46, 198} does in 200 bytes.
    for (auto [from, to] : blank) bytes.replace(from, to - from, to - from, ' ');
    if (crlf) bytes.replace(length - 2, 2, "\r\n");
    return bytes;
}

// Fields is deduced from both function pointers, so pairing a reader with the writer of another
// struct does not compile.
template <typename Fields>
std::string round_trip(const std::string& bytes, void (*L)(const Record&, Fields&, const LayoutContext&),
                       void (*W)(const Fields&, Record&)) {
    Fields fields;
    L(Record(bytes), fields, {});
    Record written;  // empty: W_n gives it its length
    W(fields, written);
    return written.bytes();
}

TEST(CitrusLayouts, EveryLayoutRoundTripsByteForByte) {
    struct Case {
        int slot;
        std::string bytes;
        std::function<std::string(const std::string&)> read_and_write;
    } cases[] = {
        {301, stored(35, {}, false), [](const std::string& b) { return round_trip(b, L_301, W_301); }},
        {302, stored(1000, {{112, 1000}}, false), [](const std::string& b) { return round_trip(b, L_302, W_302); }},
        {303, stored(78, {}, true), [](const std::string& b) { return round_trip(b, L_303, W_303); }},
        {310, stored(200, {{46, 198}}, true), [](const std::string& b) { return round_trip(b, L_310, W_310); }},
        {311, stored(500, {{154, 498}}, true), [](const std::string& b) { return round_trip(b, L_311, W_311); }},
        {312, stored(2000, {{828, 1998}}, true), [](const std::string& b) { return round_trip(b, L_312, W_312); }},
        {314, stored(7, {}, false), [](const std::string& b) { return round_trip(b, L_314, W_314); }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read_and_write(c.bytes), c.bytes) << "slot " << c.slot;
}

TEST(CitrusLayouts, WritersBlankTheRestAndEndInCrLfWhereTheFileDoes) {
    Record buffer(std::string(3000, 'Z'));  // what was there before is never kept
    W_302(Movagr{}, buffer);
    // The 3000-byte buffer comes back with 1000 bytes: the writer sets the length as well as the
    // content.
    EXPECT_EQ(buffer.bytes(), std::string(1000, ' '));  // no line end

    // The text has 19 characters, 57 blanks fill the line to 76, and CR LF makes 78.
    W_303(Desline{"CHE IL SOTTOSCRITTO"}, buffer);
    EXPECT_EQ(buffer.bytes(), std::string("CHE IL SOTTOSCRITTO") + std::string(57, ' ') + "\r\n");
    W_303(Desline{std::string(90, 'L')}, buffer);
    EXPECT_EQ(buffer.bytes(), std::string(76, 'L') + "\r\n");  // cut to the line's width

    buffer = Record(std::string(600, 'Z'));
    // The two numbers are given as text only, and that text is what gets stored. The fields take
    // 30 + 10 + 6 = 46 bytes, blanks run to 198 and CR LF ends the record at 200.
    W_310(Cestel{"PLASTICA", {"1.5"}, {"2"}}, buffer);
    EXPECT_EQ(buffer.bytes(), fit("PLASTICA", 30) + fit("1.5", 10) + fit("2", 6) +
                                  std::string(152, ' ') + "\r\n");

    buffer = Record(std::string(500, 'Z'));
    Ceracc centre;
    centre.name = "CENTRO NORD";
    centre.tax_code = "RSSMRA80C05H501L";
    W_311(centre, buffer);
    ASSERT_EQ(buffer.size(), 500u);
    EXPECT_EQ(buffer.text(0, 40), fit("CENTRO NORD", 40));
    EXPECT_EQ(buffer.text(138, 16), "RSSMRA80C05H501L");
    EXPECT_EQ(buffer.text(154, 344), std::string(344, ' '));
    EXPECT_EQ(buffer.text(498, 2), "\r\n");

    buffer = Record(std::string(2000, 'Z'));
    W_312(Coltur{}, buffer);
    EXPECT_EQ(buffer.bytes(), std::string(1998, ' ') + "\r\n");
}

// The table is stored one whole column after another, twenty rows each, so row n lies at the
// column's start plus (n - 1) times its width. Parcels of 5 bytes from 188 end where sub-parcels
// begin, at 288.
TEST(CitrusLayouts, CropRowsLieColumnByColumn) {
    Record record(std::string(1998, ' ') + "\r\n");
    record.set_text(188, 5, "11");           // parcel, row 1
    record.set_text(288 + 19 * 5, 5, "7");    // sub-parcel, row 20
    record.set_text(388 + 2 * 4, 4, "0123");  // article, row 3
    record.set_text(468 + 4, 8, "01.20.00");  // straddles rows 1 and 2: row 1 is "    01.2"
    record.set_text(628 + 19 * 6, 6, "  1500");
    record.set_text(748 + 4, 4, "1998");
    Coltur crop;
    L_312(record, crop);
    EXPECT_EQ(crop.parcels[0], "11   ");
    EXPECT_EQ(crop.first_parcel, "11   ");
    EXPECT_EQ(crop.subparcels[19], "7    ");
    // Only row 20 of the sub-parcels was filled, so the copy of row 1 is blank.
    EXPECT_EQ(crop.first_subparcel, "     ");
    EXPECT_EQ(crop.articles[2].text, "0123");
    EXPECT_EQ(crop.articles[2].value, 123);
    EXPECT_EQ(crop.article_areas[0], "    01.2");
    EXPECT_EQ(crop.article_plants[19].value, 1500);
    EXPECT_EQ(crop.article_years[1], "1998");
    Record written;
    W_312(crop, written);
    EXPECT_EQ(written, record);
}

TEST(CitrusLayouts, NumbersAndTheirDefaults) {
    Indagr counters;
    // A zero, blank or unreadable count stands for 200 crops per grower. The default goes into
    // value only; text keeps the stored bytes, so writing the record back does not turn a blank
    // into 200.
    for (const char* stored_value : {"    0", "     ", "ABCDE", "0    "}) {
        Record record(std::string(35, ' '));
        record.set_text(15, 5, stored_value);
        L_301(record, counters);
        EXPECT_EQ(counters.crops_per_grower.value, 200) << stored_value;
        EXPECT_EQ(counters.crops_per_grower.text, stored_value);  // written back as it was
    }
    L_301(Record(std::string(35, '\0')), counters);  // a record past the end
    EXPECT_EQ(counters.deliveries.value, 0);
    EXPECT_EQ(counters.crops_per_grower.value, 200);

    Record record(std::string(35, ' '));
    record.set_text(15, 5, "50");
    record.set_text(20, 5, "12.5");
    L_301(record, counters);
    EXPECT_EQ(counters.crops_per_grower.value, 50);
    EXPECT_FLOAT_EQ(counters.yield_1.value, 12.5f);

    Movagr delivery;
    Record line(std::string(1000, ' '));
    line.set_text(5, 1, "2");
    line.set_text(59, 10, "  1234.5");
    L_302(line, delivery);
    EXPECT_EQ(delivery.delivery_type.value, 2);
    EXPECT_FLOAT_EQ(delivery.gross_kg.value, 1234.5f);
}

TEST(CitrusLayouts, CommitmentsKeepWhatLiesBehindTheirQuantities) {
    std::string bytes = std::string(160, ' ') + std::string(340, 'k');
    bytes.replace(0, 8, "12345.67");
    bytes.replace(152, 8, "  999999");
    Record buffer(bytes);
    Impegn commitments;
    L_313(buffer, commitments);
    // A float near 12345.67 is exact only to about 0.001, which would fail this comparison.
    EXPECT_DOUBLE_EQ(commitments.quantities[0].value, 12345.67);  // double precision
    EXPECT_EQ(commitments.quantities[19].value, 999999);
    // Setting text is enough to change what is stored, since the writer does not look at value.
    // Code that changes value alone would leave the record as it was.
    commitments.quantities[1].text = "250";
    W_313(commitments, buffer);
    EXPECT_EQ(buffer.text(8, 8), "250     ");
    EXPECT_EQ(buffer.text(160, 340), std::string(340, 'k'));
    EXPECT_EQ(buffer.text(0, 8), "12345.67");
}

}  // namespace
}  // namespace qira::archives
