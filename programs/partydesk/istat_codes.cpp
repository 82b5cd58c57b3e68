#include "programs/partydesk/istat_codes.h"

#include <cctype>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::partydesk {

namespace {

constexpr size_t kKey = 20;

std::string key_of(std::string_view town) {
    std::string key = archives::fit(archives::nul_to_blank(town), kKey);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

std::string_view field(std::string_view record, std::string_view name) {
    const archives::FieldLayout& f = archives::field_layout(archives::ComInps_slot, name);
    return record.substr(f.offset, f.width);
}

bool blank(std::string_view text) { return archives::trim_view(archives::nul_to_blank(text)).empty(); }

}  // namespace

TownIndex::TownIndex(std::string_view records) {
    const size_t length = archives::ComInps_length;
    for (size_t at = 0; at + length <= records.size(); at += length) {
        const std::string_view record = records.substr(at, length);
        if (archives::read_number(field(record, "town_post_code")) <= 0) continue;
        // The table's side as stored: only the party's is put in capitals.
        const std::string key(field(record, "town_name").substr(0, kKey));
        towns_[key].push_back({archives::trim(field(record, "town_province")),
                               std::string(field(record, "town_istat_code"))});
    }
}

std::string TownIndex::istat_for(std::string_view town, std::string_view province, std::string_view current) const {
    const auto found = towns_.find(key_of(town));
    if (found == towns_.end()) return {};
    const std::string wanted = archives::trim(archives::nul_to_blank(province));
    const std::string kept = archives::trim(archives::nul_to_blank(current));
    const Town* first = nullptr;
    for (const Town& t : found->second) {
        if (!wanted.empty() && t.province != wanted) continue;
        if (!kept.empty() && archives::trim(t.istat) == kept) return t.istat;
        if (!first) first = &t;
    }
    return first ? first->istat : std::string();
}

std::vector<std::pair<std::string_view, std::string>> istat_changes(const archives::Party& p, const TownIndex& towns,
                                                                    bool supplier) {
    std::vector<std::pair<std::string_view, std::string>> changes;
    const std::string istat = towns.istat_for(p.party_town, p.party_province, p.party_istat);
    if (istat.empty()) return changes;
    if (istat != p.party_istat) changes.emplace_back("party_istat", istat);
    if (blank(p.party_state_code)) changes.emplace_back("party_state_code", "IT");
    if (blank(p.party_nation)) changes.emplace_back("party_nation", "IT");
    if (blank(p.party_sex)) changes.emplace_back("party_sex", blank(p.party_vat_no) ? "M" : "X");
    if (supplier && blank(p.party_macro_area)) changes.emplace_back("party_macro_area", "01");
    return changes;
}

}  // namespace qira::partydesk
