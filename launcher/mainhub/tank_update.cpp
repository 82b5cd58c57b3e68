/*
 * Brings the tank records in line with a text list, one line for each tank number. The list is
 * read whole first, and a missing one ends the work before any record is touched. The tank count
 * read before the loop decides which lines are new tanks; these raise the shared counter before
 * their record is stored, while known tanks only have their category and flags compared.
 */
#include "launcher/mainhub/tank_update.h"

#include <algorithm>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "archives/record.h"
#include "stock/counters.h"
#include "stock/text_files.h"

namespace qira::mainhub {

namespace {

constexpr long kMostTanks = 200;
constexpr size_t kItems = 9;

// Item i (1-based) of a line, trimmed.
std::string item(const std::vector<std::string>& items, size_t i) { return archives::trim(items[i - 1]); }

void store_where_different(std::string& field, const std::string& value) {
    // The stored text is trimmed for the comparison, so padding alone is no difference; `value`
    // must come trimmed, as item() gives it.
    if (archives::trim(field) != value) field = value;
}

// The tank count raised to `tank` when it is below, re-read under its lock
// so that a terminal's new tank is never counted twice.
void count_tank(archives::Archive& archive, long tank) {
    archive.locked_update(archives::Incist_slot, 1, [&](archives::Record& record) {
        archives::Incist counters;
        archives::L_81(record, counters);
        // Leaves the record as it was: a count of 8 stays 8 for tank 7, while 5 becomes 7.
        if (stock::whole(counters.tank_count.text) >= tank) return;
        counters.tank_count.text = std::to_string(tank);
        archives::W_81(counters, record);
    });
}

}  // namespace

void update_shared_tanks(archives::Archive& archive, std::string_view register_folder) {
    const auto lines = stock::read_lines(stock::oil_mill_tank_file(std::string(register_folder)));
    if (!lines) return;
    // Read once and kept for the whole loop: with 3 stored and five full lines, tanks 4 and 5 are
    // the new ones.
    const long stored = stock::read_tank_count(archive);
    archive.O(archives::Cister_slot);
    const long last = std::min<long>(kMostTanks, static_cast<long>(lines->size()));
    for (long tank = 1; tank <= last; ++tank) {
        const std::vector<std::string> items = stock::split_values((*lines)[static_cast<size_t>(tank - 1)]);
        // The line still uses up its number, so the tanks after it do not shift.
        if (items.size() < kItems) continue;
        archive.get(archives::Cister_slot, tank);
        archives::Cister record;
        // The whole record is unpacked and packed again, so fields the list does not bring keep
        // their values.
        archives::L_82(archive.buffer(archives::Cister_slot), record);
        if (tank > stored) {
            count_tank(archive, tank);
            record.tank_capacity.text = item(items, 7);
            record.tank_description = item(items, 8);
            record.tank_code = item(items, 9);
        }
        store_where_different(record.tank_category.text, item(items, 2));
        store_where_different(record.tank_organic, item(items, 3));
        store_where_different(record.tank_cold_extracted, item(items, 4));
        store_where_different(record.tank_pdo, item(items, 5));
        store_where_different(record.tank_pgi, item(items, 6));
        archives::W_82(record, archive.buffer(archives::Cister_slot));
        archive.put(archives::Cister_slot, tank);
    }
    archive.close(archives::Cister_slot);
    archive.close(archives::Incist_slot);
}

}  // namespace qira::mainhub
