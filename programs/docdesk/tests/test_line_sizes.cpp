// The sizes of a line driven through the whole program: the grid refuses
// more than the line leaves and closes only on the whole quantity; the save
// posts the split to the size stock once, and the next document posts
// nothing of it.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

void company(DocdeskFolder& folder) {
    company_with_documents(folder, 1);
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    folder.write_article(20, {"Maglia lana", 20, 22, 0, 15, 0, "MAG", "S"});
    folder.write_sizes(20, {{"S", 5}, {"M", 5}, {"L", 5}});
    folder.close();
}

std::vector<Event> to_the_lines() {
    return to_the_party() + typed("1") + enters(3) + enters(1) + typed("1") + enters(3) + typed("0") + enters(1);
}

// A size's prefilled quantity replaced by `qty` (Ctrl+Del empties the field).
std::vector<Event> size_qty(const std::string& qty) {
    return std::vector<Event>{Event::key_event(Key::Del, console::ModCtrl)} + typed(qty);
}

std::string size_stock(DocdeskFolder& folder) {
    archives::Archive& a = folder.archive();
    a.O(archives::Taglie_slot);
    a.get(archives::Taglie_slot, 20);
    archives::Taglie t;
    archives::L_29(a.buffer(archives::Taglie_slot), t);
    std::string out;
    for (size_t i = 0; i < 3; ++i) out += (i ? "," : "") + archives::trim(t.size_qty[i].text);
    a.close_all();
    return out;
}

TEST(LineSizes, GridSplitsTheLineAndTheSavePostsItOnce) {
    DocdeskFolder folder("line-sizes");
    company(folder);
    // 10 of article 20: 6 on size S, then 5 on M beeps and 4 is taken; F9 on
    // size L closes the grid. Then the price and the rest of the line.
    const std::vector<Event> sized = typed("10") + typed("20") + enters(2) + size_qty("6") + size_qty("5") +
                                     size_qty("4") + keys({Key::F9}) + enters(7);
    HeaderRun first(to_the_lines() + sized);
    EXPECT_EQ(first.beeps(), 1u);
    EXPECT_TRUE(testsupport::ever_shown(*first.backend, "    TAGLIA    Esi  │ Scarico", 2));
    const LineSlot& l = first.state().lines[0];
    EXPECT_EQ(l.size_split[0], 6);
    EXPECT_EQ(l.size_split[1], 4);
    EXPECT_EQ(l.size_split[2], 0);
    EXPECT_EQ(first.state().line_entry.line, 2);  // the grid closed and the line went on

    // F9 with a split short of the quantity beeps and the grid stays.
    HeaderRun short_split(to_the_lines() + typed("10") + typed("20") + enters(2) + size_qty("9") +
                          keys({Key::F9}));
    EXPECT_EQ(short_split.beeps(), 1u);
    EXPECT_EQ(short_split.at(2, 50, 10), "    TAGLIA");

    // Saved, then a second invoice of another article in the same run.
    HeaderRun saved(to_the_lines() + sized + keys({Key::F9}) + enters(1) + to_the_lines() + typed("1") +
                    typed("12") + enters(9) + keys({Key::F9}));
    EXPECT_TRUE(testsupport::ever_shown(*saved.backend, "[S/N/P/E/A/X/V/M/F]: ", 40));
    EXPECT_EQ(size_stock(folder), "-1,1,5");
    archives::Archive& a = folder.archive();
    a.O(archives::Indfat_slot);
    a.get(archives::Indfat_slot, 1);
    archives::Indfat c;
    archives::L_11(a.buffer(archives::Indfat_slot), c);
    EXPECT_EQ(archives::trim(c.doc_count), "3");  // both invoices saved
    a.close_all();
}

}  // namespace
}  // namespace qira::documents
