// 6500: the town list of the town and birth-place fields, one row per
// record the town table holds, sorted by name.
#include <filesystem>
#include <optional>
#include <string>

#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/delivered_tables.h"
#include "archives/record.h"
#include "framework/picklist.h"
#include "programs/partydesk/partydesk.h"
#include "reflists/towns.h"

namespace qira::partydesk {

namespace {
constexpr int kTowns = archives::ComInps_slot;
}  // namespace

// The chosen town, or nothing. A missing table is said, never created
// empty. The table stays open for the next list; one put in its place since
// (an update of the towns) is opened anew.
std::optional<archives::ComInps> PartyDesk::r6500() {
    trace.enter(6500);
    const std::filesystem::path name = archives::delivered_table(kTowns, archive.codes());
    if (!towns.is_open() || towns.path() != name || towns.replaced()) {
        if (!towns.open_existing(name, archives::ComInps_length)) {
            notice("COMUNI", "File " + name.string() + " non trovato");
            return std::nullopt;
        }
    }
    const reflists::TownRows rows(towns, towns.count());
    framework::WindowDescriptor window = framework::window_at(1, 1, 40, 0);
    window.style = 1;
    window.title_position = 1;
    window.shadow_colour = 7;
    window.text_colour = 0xF0;
    window.frame_colour = 0x80;
    window.title_colour = 0x8F;
    const int chosen = framework::SCELTA(console, rows, 1, 1, window,
                                         reflists::town_heading,
                                         0, 0xCF);
    console.screen().mark_all_dirty();
    if (chosen < 1) return std::nullopt;
    archives::ComInps town;
    archives::L_52(towns.get(chosen), town);
    return town;
}

}  // namespace qira::partydesk
