// Byte-level behaviour of the records of the tank, register, pomace, pallet,
// schedule and hand-over files: what reading and writing back does to the
// bytes no field covers, which fields lose their NUL bytes, and the CR LF
// endings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "archives/layouts.h"

using namespace qira::archives;

namespace {

// A record whose every byte is printable and not blank, so that any byte the
// routines change shows.
Record patterned(size_t length) {
    Record r(length);
    for (size_t i = 0; i < length; ++i) r.bytes()[i] = static_cast<char>('A' + (i * 7) % 26);
    return r;
}

Record reread(int slot, const Record& in) { return record_layout(slot).reread(in, LayoutContext{}); }

}  // namespace

// Bytes no field covers come back exactly as read, NUL and control bytes
// included: the DIKTA. tail beyond the record variable, the CISTER and MOVCIST.
// fillers, the LAVS tail, the free byte of QMENU.DAT, the PARTI and RIPOX
// tails.
TEST(LayoutsB, CarriedFillersComeBackAsRead) {
    const std::vector<std::pair<int, std::pair<size_t, size_t>>> fillers = {
        {60, {975, 1054}}, {82, {179, 200}}, {85, {114, 150}}, {73, {1953, 5000}},
        {90, {9, 10}},     {41, {1130, 1500}}, {20, {192, 500}},
    };
    for (const auto& [slot, range] : fillers) {
        Record in = patterned(record_layout(slot).length);
        for (size_t i = range.first; i < range.second; i += 3) in.bytes()[i] = (i % 2) ? '\0' : '\x1b';
        EXPECT_EQ(reread(slot, in).bytes(), in.bytes()) << "slot " << slot;
    }
}

TEST(LayoutsB, BlankedFillersAreWrittenAsBlanks) {
    // slot, first filler byte
    const std::vector<std::pair<int, size_t>> fillers = {{56, 15}, {57, 52}, {58, 5}, {59, 28}, {191, 360}};
    for (const auto& [slot, from] : fillers) {
        const RecordLayout& layout = record_layout(slot);
        Record in = patterned(layout.length);
        if (layout.crlf_tail) in.set_crlf_tail();
        const Record out = reread(slot, in);
        const size_t to = layout.length - (layout.crlf_tail ? 2 : 0);
        EXPECT_EQ(out.bytes().substr(0, from), in.bytes().substr(0, from)) << "slot " << slot;
        EXPECT_EQ(out.bytes().substr(from, to - from), std::string(to - from, ' ')) << "slot " << slot;
    }
}

TEST(LayoutsB, CrLfTailIsWrittenEveryTime) {
    for (int slot : {15, 66, 84, 86, 191}) {
        const RecordLayout& layout = record_layout(slot);
        for (Record in : {Record(layout.length), patterned(layout.length)}) {
            const Record out = reread(slot, in);
            ASSERT_EQ(out.size(), layout.length);
            EXPECT_EQ(out.bytes().substr(layout.length - 2), "\r\n") << "slot " << slot;
        }
    }
}

// A record of NULs (as older releases left them) read and written back: the fields whose
// NUL bytes reading turns into blanks come back blank, every other byte stays
// NUL (fillers carried), so the clean-up reaches exactly the fields it names.
TEST(LayoutsB, NulCleanUpReachesTheNamedFieldsOnly) {
    struct Case {
        int slot;
        std::vector<std::pair<size_t, size_t>> blank;  // byte ranges that read back blank
    };
    const std::vector<Case> cases = {
        {21, {{0, 84}}},                                      // every field; the tail is carried
        {38, {{0, 310}}},                                     // every field but the last
        {53, {{0, 420}}},                                     // the first twelve, not dest_spare
        {57, {{42, 500}}},                                    // the lot, and the blanked filler
        {71, {{0, 1000}}},                                    // every field
        {82, {{87, 162}}},                                    // the notes and offsets 146-161
        {84, {{0, 298}}},                                     // every field, then CR LF
        {85, {{8, 18}, {43, 93}, {101, 114}}},                // document, note, oil type, lot
        {191, {{5, 498}}},                                    // all but code_count; blanked filler
    };
    for (const Case& c : cases) {
        const RecordLayout& layout = record_layout(c.slot);
        std::string expected(layout.length, '\0');
        for (const auto& [from, to] : c.blank) expected.replace(from, to - from, to - from, ' ');
        if (layout.crlf_tail) expected.replace(layout.length - 2, 2, "\r\n");
        EXPECT_EQ(reread(c.slot, Record(std::string(layout.length, '\0'))).bytes(), expected) << "slot " << c.slot;
    }
}
