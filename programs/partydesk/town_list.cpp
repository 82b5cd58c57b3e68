// 6500: the town list of the town and birth-place fields, one row per
// record the town table holds, sorted by name.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/record.h"
#include "framework/picklist.h"
#include "programs/partydesk/partydesk.h"
#include "programs/partydesk/town_list.h"

namespace qira::partydesk {

namespace {
constexpr int kTowns = 52;
constexpr char kBar = '\xB3';

std::string town_row(const archives::ComInps& town) {
    return town.town_name.substr(0, 49) + kBar + town.town_province + kBar + town.town_region + kBar +
           town.town_post_code + kBar + town.town_istat_code + kBar + town.town_cadastral_code + " ";
}

}  // namespace

std::vector<std::string> town_rows(const archives::DataFile& table, std::vector<archives::ComInps>& towns) {
    const long count = table.count();
    std::string run;
    table.get_run(1, count, run);
    towns.assign(static_cast<size_t>(count), {});
    std::vector<std::string> rows;
    rows.reserve(towns.size());
    for (long k = 0; k < count; ++k) {
        archives::L_52(archives::Record(run.substr(static_cast<size_t>(k) * archives::ComInps_length,
                                                   archives::ComInps_length)),
                       towns[static_cast<size_t>(k)]);
        rows.push_back(town_row(towns[static_cast<size_t>(k)]));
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
    std::vector<archives::ComInps> towns;
    const std::vector<std::string> rows = town_rows(table, towns);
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
    return towns[static_cast<size_t>(chosen - 1)];
}

}  // namespace qira::partydesk
