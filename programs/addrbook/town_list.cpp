/*
 * Turns records of the town table into display lines and copies a chosen town into a contact. Both
 * directions decode the raw record with L_52 first, so they depend on the same layout.
 */
#include "programs/addrbook/town_list.h"

namespace qira::addrbook {

namespace {

constexpr char bar = '\xB3';  // the frame's vertical line

}  // namespace

std::string town_line(const archives::Record& record) {
    archives::ComInps town;
    archives::L_52(record, town);
    return town.town_name.substr(0, 49) + bar + town.town_zone + bar + town.town_extra + bar + town.town_province +
           bar + town.town_region + bar + town.town_post_code + bar + town.town_istat_code + bar +
           town.town_cadastral_code + " ";
}

std::vector<std::string> town_lines(const archives::DataFile& table) {
    std::vector<std::string> lines;
    const long count = table.count();
    std::string run;
    // Reads the whole table at once. Records count from 1 here but offsets in the run from 0, so
    // record 3 starts at 2 * ComInps_length.
    table.get_run(1, count, run);
    lines.reserve(static_cast<size_t>(count));
    for (long k = 0; k < count; ++k)
        lines.push_back(town_line(archives::Record(run.substr(static_cast<size_t>(k) * archives::ComInps_length,
                                                              archives::ComInps_length))));
    return lines;
}

void take_town(const archives::Record& record, Contact& contact) {
    archives::ComInps town;
    archives::L_52(record, town);
    // The contact gets at most 30 characters of the name, while the list line shows up to 49.
    contact.town = town.town_name.substr(0, 30);
    contact.province = town.town_province;
    contact.post_code = town.town_post_code;
}

}  // namespace qira::addrbook
