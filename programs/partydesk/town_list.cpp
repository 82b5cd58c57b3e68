// 6500: the town list of the town and birth-place fields, one row per
// record the town table holds, sorted by name.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archives/catalogue.h"
#include "archives/counters.h"
#include "archives/datafile.h"
#include "archives/record.h"
#include "framework/picklist.h"
#include "programs/partydesk/partydesk.h"
#include "programs/partydesk/town_list.h"

namespace qira::partydesk {

namespace {
constexpr int kTowns = archives::ComInps_slot;
constexpr char kBar = '\xB3';

struct Column {
    size_t offset, width;
};

Column column(std::string_view name, size_t at_most = std::string::npos) {
    const archives::FieldLayout& f = archives::field_layout(kTowns, name);
    return {f.offset, std::min(f.width, at_most)};
}

}  // namespace

// The table is read in one run and each row cut from the stored bytes: the
// list shows six fields of every town and unpacks only the one chosen.
std::vector<std::string> town_rows(const archives::DataFile& table) {
    const Column columns[] = {column("town_name", 49),   column("town_province"),  column("town_region"),
                              column("town_post_code"),  column("town_istat_code"), column("town_cadastral_code")};
    size_t row_length = 0;
    for (const Column& c : columns) row_length += c.width + 1;
    const long count = table.count();
    std::string run;
    table.get_run(1, count, run);
    std::vector<std::string> rows(static_cast<size_t>(count));
    for (size_t k = 0; k < rows.size(); ++k) {
        const char* record = run.data() + k * archives::ComInps_length;
        std::string& row = rows[k];
        row.reserve(row_length);
        for (const Column& c : columns) {
            if (!row.empty()) row += kBar;
            row.append(record + c.offset, c.width);
        }
        row += ' ';
    }
    return rows;
}

// The chosen town, or nothing. A missing table is said, never created
// empty.
std::optional<archives::ComInps> PartyDesk::r6500() {
    trace.enter(6500);
    const std::string name = archives::file_name(kTowns, archive.codes());
    if (!std::filesystem::exists(name)) {
        notice("COMUNI", "File " + name + " non trovato");
        return std::nullopt;
    }
    archives::DataFile table(name, archives::ComInps_length);
    const std::vector<std::string> rows = town_rows(table);
    framework::WindowDescriptor window = framework::window_at(1, 1, 40, 0);
    window.style = 1;
    window.title_position = 1;
    window.shadow_colour = 7;
    window.text_colour = 0xF0;
    window.frame_colour = 0x80;
    window.title_colour = 0x8F;
    const int chosen = framework::SCELTA(console, rows, 1, 1, window,
                                         "Comune                                            Pr Reg Cap   Istat  Cod",
                                         0, 0xCF);
    console.screen().mark_all_dirty();
    if (chosen < 1) return std::nullopt;
    archives::ComInps town;
    archives::L_52(table.get(chosen), town);
    return town;
}

}  // namespace qira::partydesk
