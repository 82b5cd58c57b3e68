// The town list made row by row as it is shown, against the rows made all
// at once: the same texts, the same order by name and, for the same keys,
// the same screens and the same choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archives/datafile.h"
#include "archives/layouts.h"
#include "framework/list_core.h"
#include "framework/picklist.h"
#include "reflists/towns.h"
#include "testsupport/company.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::reflists {
namespace {

using console::Event;
using console::Key;

// A stored town of the table, by its layout.
std::string town(const std::string& name, const std::string& province = "RM", const std::string& post = "00100") {
    return testsupport::town_record({.name = name, .province = province, .post_code = post, .istat_code = "058091",
                                     .region = "120", .cadastral_code = "H501"})
        .bytes();
}

struct TownTable : testsupport::WorkFolder {
    archives::DataFile table{"COM_INPS.TXT", archives::ComInps_length};
    explicit TownTable(const std::vector<std::string>& records) : WorkFolder("qira-towns") {
        for (size_t k = 0; k < records.size(); ++k) table.put(static_cast<long>(k) + 1, archives::Record(records[k]));
    }
};

// Names that share a long beginning, ties on the name decided by the
// province, the same record twice, NUL bytes where blanks are shown, and
// names that differ only past the 49 characters a row shows.
// Every name begins with `prefix`: the names then part at its end (a
// prefix of 0, 4, 10 or 23 bytes shared by the whole table).
std::vector<std::string> awkward_towns(const std::string& prefix = "COMUNE DI ") {
    std::vector<std::string> records;
    const archives::FieldLayout& name = archives::field_layout(archives::ComInps_slot, "town_name");
    const size_t at = name.offset + prefix.size();
    for (int k = 1; k <= 150; ++k) records.push_back(town(prefix + std::to_string(k * 7919 % 1000) + " MARE"));
    records.push_back(town(prefix + "SAN MARCO", "AV"));
    records.push_back(town(prefix + "SAN MARCO", "AB"));
    records.push_back(town(prefix + "SAN MARCO", "AV"));
    std::string nul = town(prefix + "A B");
    nul[at + 1] = '\0';
    records.push_back(nul);
    records.push_back(town(prefix + "A B", "AA"));
    std::string tail = town(prefix + "5");
    std::fill(tail.begin() + static_cast<std::ptrdiff_t>(at + 1),
              tail.begin() + static_cast<std::ptrdiff_t>(name.offset + name.width), '\0');
    records.push_back(tail);
    records.push_back(town(prefix + std::string(49, 'X') + "1"));
    records.push_back(town(prefix + std::string(49, 'X') + "0"));
    return records;
}

TEST(TownRows, TextsAndOrderAreThoseOfTheRowsMadeAtOnce) {
    const auto in_name_order = [](std::vector<std::string> records) {
        std::stable_sort(records.begin(), records.end(),
                         [](const std::string& a, const std::string& b) { return a.substr(21, 49) < b.substr(21, 49); });
        return records;
    };
    const struct {
        std::string what;
        std::vector<std::string> records;
    } cases[] = {
        {"shuffled", awkward_towns()},
        {"in name order", in_name_order(awkward_towns())},
        {"no common beginning", awkward_towns("")},
        {"4 bytes in common", awkward_towns("SAN ")},
        {"23 bytes in common", awkward_towns("COMUNE DI SAN GIOVANNI ")},
        {"23 bytes in common, in name order", in_name_order(awkward_towns("COMUNE DI SAN GIOVANNI "))},
        {"first and last alike", {town("ROMA NORD"), town("MILANO"), town("ROMA"), town("ROMANO"), town("ROMA SUD")}},
        {"one town", {town("ROMA")}},
    };
    for (const auto& c : cases) {
        TownTable f(c.records);
        for (long extra : {0L, 3L}) {  // rows past the table's end show as blanks
            const long count = f.table.count() + extra;
            const std::vector<std::string> made = town_rows(f.table, count);
            const TownRows rows(f.table, count);
            ASSERT_EQ(rows.size(), made.size()) << c.what;
            for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(rows.text(i), made[i]) << c.what << " row " << i;
            EXPECT_EQ(rows.longest(), made[0].size());
            for (std::int16_t sort : {1, -1, 0})
                EXPECT_EQ(rows.order(sort), framework::shown_order(made, sort)) << c.what << ", sort " << sort;
        }
    }
}

// Paging past the first screen, type-ahead within the list, End and a
// choice: every frame and the choice as with the rows made at once.
TEST(TownRows, PickListShowsAndChoosesAsOverTheRowsMadeAtOnce) {
    TownTable f(awkward_towns());
    std::vector<Event> events = {Event::key_event(Key::PgDn), Event::key_event(Key::PgDn), Event::key_event(Key::Down)};
    for (char c : std::string("COMUNE DI SAN")) events.push_back(Event::char_event(static_cast<std::uint8_t>(c)));
    events.push_back(Event::key_event(Key::Down));
    events.push_back(Event::key_event(Key::Enter));
    const framework::WindowDescriptor window = framework::window_at(1, 1, 40, 0);
    testsupport::ScriptedConsole whole(events, 50, 130), shown(events, 50, 130);
    const int by_strings = framework::SCELTA(*whole.console, town_rows(f.table, f.table.count()), 1, 1, window,
                                             town_heading, 0, 0xCF);
    const int by_records = framework::SCELTA(*shown.console, TownRows(f.table, f.table.count()), 1, 1, window,
                                             town_heading, 0, 0xCF);
    EXPECT_EQ(by_records, by_strings);
    EXPECT_EQ(std::string(f.table.get(by_records).data() + 21, 19), "COMUNE DI SAN MARCO");
    ASSERT_EQ(shown.backend->frames().size(), whole.backend->frames().size());
    for (size_t k = 0; k < whole.backend->frames().size(); ++k)
        EXPECT_TRUE(shown.backend->frames()[k].cells.cells == whole.backend->frames()[k].cells.cells) << "frame " << k;
}

}  // namespace
}  // namespace qira::reflists
