// Checks over the runtime description of the record layouts: every table
// agrees with the catalogue, covers its record as the layout says, and
// reading then writing a record keeps its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "archives/catalogue.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

using namespace qira::archives;

namespace {

using Ranges = std::vector<std::pair<size_t, size_t>>;  // [from, to)

// Stands in for the real date conversion. The returned number does not matter here, but a function
// must be present: the reader of slot 24 throws std::logic_error without one.
float fake_sort_number(std::string_view) { return 1; }

LayoutContext context() {
    LayoutContext c;
    c.date_sort_number = fake_sort_number;
    return c;
}

// The byte ranges no field covers.
Ranges gaps(const RecordLayout& layout) {
    // One mark per byte of the record, set for each repeat of each field; overlapping fields set
    // the same mark twice, which is why overlaps are detected elsewhere, by adding up widths.
    std::vector<bool> covered(layout.length);
    for (const FieldLayout& f : layout.fields)
        for (size_t i = 0; i < f.count; ++i)
            for (size_t b = 0; b < f.width; ++b) covered[f.offset + i * f.stride + b] = true;
    Ranges out;
    // Bytes are visited in rising order, so an uncovered byte either extends the last range or
    // opens a new one. If fields cover 0 to 55 of 100 bytes, the result is the single range {56,
    // 100}.
    for (size_t b = 0; b < layout.length; ++b) {
        if (covered[b]) continue;
        if (!out.empty() && out.back().second == b)
            ++out.back().second;
        else
            out.push_back({b, b + 1});
    }
    return out;
}

// A record whose every field holds a distinct value of its kind, stored as
// W_n stores it, and whose fillers hold '#'.
Record patterned(const RecordLayout& layout) {
    Record r(std::string(layout.length, '#'));
    // Counts on across fields and repeats, so that a value read from or written to the wrong place
    // usually differs from the right one.
    int serial = 0;
    for (const FieldLayout& f : layout.fields)
        for (size_t i = 0; i < f.count; ++i, ++serial) {
            std::string value;
            switch (f.kind) {
                case FieldKind::number:
                case FieldKind::number_blank:
                case FieldKind::double_number:
                    // Digits beyond the width are dropped: the number 12 in a one-byte field is
                    // stored as "1".
                    value = std::to_string(serial + 1).substr(0, f.width);
                    break;
                case FieldKind::flag:
                    // The settings reader reduces some switches to S or N, so another letter would
                    // not survive the round trip there.
                    value = "S";
                    break;
                default:
                    // Letters run on from the serial number and wrap after Z: serial 25 with width
                    // 3 gives "ZAB". They hold no blank or NUL, so trimming and NUL clean-up leave
                    // them alone.
                    for (size_t k = 0; k < f.width; ++k) value += static_cast<char>('A' + (serial + k) % 26);
            }
            r.set_text(f.offset + i * f.stride, f.width, value);
        }
    return r;
}

// Gaps and NUL clean-ups each of these tables must have; fields listed by
// name are the ones L_n turns NUL into blanks in ("*" for all of them).
struct Expected {
    int slot;
    // Compared as a whole with the result of gaps(), so ranges must be in rising order, with
    // touching ones merged.
    Ranges gaps;
    // "*" counts only as the first entry. An empty list states that no field may be marked for
    // cleaning.
    std::vector<std::string> nul_fields;
};

// The tests that loop over this list check only the slots in it; a layout left out is still
// covered by the tests that loop over record_layouts().
const std::vector<Expected> expected = {
    {1, {}, {}},
    {2, {}, {}},
    {3, {}, {}},
    {5, {}, {}},
    {6, {{692, 1000}}, {"*"}},
    {7, {}, {"*"}},
    {8, {}, {}},
    {9, {}, {"number_suffix"}},
    {10, {}, {}},
    {11, {}, {}},
    {12, {{56, 100}}, {}},
    {13, {{64, 100}}, {}},
    {14, {{132, 200}}, {"doc_reason", "doc_reason2", "doc_reference", "doc_flag_a", "doc_flag_b", "doc_flag_c",
                        "doc_destination_text", "doc_flag_d", "schedule_first", "due_days", "doc_plant",
                        "doc_supplier", "doc_principal", "doc_third_party", "doc_consignee", "doc_spare_number",
                        "doc_vintage", "doc_rounding", "doc_receipt_unload", "doc_components_unloaded"}},
    {16, {{637, 2000}}, {"categ_entry"}},
    {17, {{35, 200}}, {}},
    {18, {}, {"*"}},
    {19, {}, {"*"}},
    {22, {{719, 1000}}, {"*"}},
    {23, {{114, 200}}, {}},
    {24, {}, {}},
    {25, {}, {"*"}},
    {27, {}, {}},
    {28, {}, {}},
    {29, {}, {"*"}},
    {30, {{51, 500}}, {}},
    {31, {}, {}},
    {32, {}, {}},
    {33, {}, {"*"}},
    {34, {{62, 100}}, {}},
};

}  // namespace

TEST(Layouts, EveryTableAgreesWithTheCatalogueAndStaysInsideItsRecord) {
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(record_layouts().empty());
    for (const RecordLayout& layout : record_layouts()) {
        SCOPED_TRACE("slot " + std::to_string(layout.slot));
        const CatalogueEntry& entry = catalogue_entry(layout.slot);
        EXPECT_EQ(layout.length, entry.length);
        EXPECT_EQ(layout.crlf_tail, entry.crlf_tail);
        EXPECT_EQ(layout.filler_blank, entry.filler == Filler::blanked);
        size_t covered = 0;
        for (const FieldLayout& f : layout.fields) {
            // The end of the last repeat: offset 0, count 3, stride 6 and width 2 give 0 + 12 + 2
            // = 14. The formula relies on a count of at least 1.
            EXPECT_LE(f.offset + (f.count - 1) * f.stride + f.width, layout.length) << f.name;
            covered += f.width * f.count;
        }
        size_t gap_bytes = 0;
        for (const auto& [from, to] : gaps(layout)) gap_bytes += to - from;
        // Shared bytes are counted once per field in the sum but once in the marks. Fields at 0-5
        // and 5-9 of a 10-byte record add up to 11 with no gap, so the sum no longer matches.
        EXPECT_EQ(covered + gap_bytes, layout.length) << "fields overlap";
    }
}

TEST(Layouts, FieldsLeaveExactlyTheNamedGapsAndCleanTheNamedFields) {
    for (const Expected& e : expected) {
        SCOPED_TRACE("slot " + std::to_string(e.slot));
        const RecordLayout& layout = record_layout(e.slot);
        EXPECT_EQ(gaps(layout), e.gaps);
        for (const FieldLayout& f : layout.fields) {
            // The comparison below works both ways: a named field that is not marked fails, and so
            // does a marked field that is not named.
            const bool listed = !e.nul_fields.empty() && (e.nul_fields[0] == "*" ||
                                std::find(e.nul_fields.begin(), e.nul_fields.end(), f.name) != e.nul_fields.end());
            EXPECT_EQ(f.nul_blank, listed) << f.name;
        }
    }
}

TEST(Layouts, ReadingAndWritingBackKeepsEveryFieldAndTheFillersAsTheTableSays) {
    for (const Expected& e : expected) {
        SCOPED_TRACE("slot " + std::to_string(e.slot));
        const RecordLayout& layout = record_layout(e.slot);
        const Record in = patterned(layout);
        // Written into a buffer that held another record: every field must
        // be written, the fillers are that record's or blanks.
        Record out(std::string(layout.length, '%'));
        // The old content is '%' and the input's fillers are '#', so the result shows where each
        // filler byte came from: '%' was left in the buffer, '#' would have been copied from the
        // input.
        layout.rewrite(in, out, context());
        // Only the gaps are changed from the input. A listed slot with a CR LF tail would need
        // those two bytes set here as well.
        Record want = in;
        for (const auto& [from, to] : e.gaps)
            want.bytes().replace(from, to - from, std::string(to - from, layout.filler_blank ? ' ' : '%'));
        EXPECT_EQ(out.bytes(), want.bytes());
        // Unlike rewrite into a foreign buffer, reread carries fillers from its own input, so '#'
        // is expected back unless the table blanks them. For slot 30 that means blanks from 51 to
        // 499.
        EXPECT_EQ(layout.reread(in, context()).bytes(), layout.filler_blank ? want.bytes() : in.bytes());
    }
}

// The fields a reader's hook fills in place of blanks (tested with their
// slot): the settings' PDF command and four late switches.
bool filled_by_hook(int slot, std::string_view name) {
    static const std::string_view settings[] = {"par_pdf_command", "par_ean_on_invoice", "par_mod_pomace",
                                                "par_total_quantity", "par_shared_tanks"};
    // The names count only for slot 7. Its PDF command, for one, reads as "CMD /C START" from an
    // empty record, so a comparison with blanks would fail.
    return slot == 7 && std::find(std::begin(settings), std::end(settings), name) != std::end(settings);
}

TEST(Layouts, NulRecordsReadAsBlanksWhereTheTableCleansThem) {
    for (const Expected& e : expected) {
        SCOPED_TRACE("slot " + std::to_string(e.slot));
        const RecordLayout& layout = record_layout(e.slot);
        // A record built from a length alone holds NUL bytes, like one that was never written.
        const Record out = layout.reread(Record(layout.length), context());
        for (const FieldLayout& f : layout.fields) {
            // Fields not marked for cleaning are passed over; this test says nothing about what
            // they hold.
            if (!f.nul_blank || filled_by_hook(e.slot, f.name)) continue;
            for (size_t i = 0; i < f.count; ++i)
                EXPECT_EQ(out.text(f.offset + i * f.stride, f.width), std::string(f.width, ' ')) << f.name;
        }
    }
}

TEST(Layouts, NulGarbageAndShortBuffersReadWithoutHarm) {
    // The fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const RecordLayout& layout : record_layouts()) {
        SCOPED_TRACE("slot " + std::to_string(layout.slot));
        std::string garbage(layout.length, '\0');
        for (char& c : garbage) c = static_cast<char>(random());
        // Three inputs: all NUL, random bytes and no bytes at all. The empty one must still come
        // back at the full record length.
        for (const Record& in : {Record(layout.length), Record(garbage), Record(size_t{0})}) {
            const Record out = layout.reread(in, context());
            // Has to stop the test on failure, since the tail check below counts back from the
            // layout's length.
            ASSERT_EQ(out.size(), layout.length);
            if (layout.crlf_tail) {
                EXPECT_EQ(out.text(layout.length - 2, 2), "\r\n");
            }
        }
    }
}
