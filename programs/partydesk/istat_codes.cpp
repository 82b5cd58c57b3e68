#include "programs/partydesk/istat_codes.h"

#include <cctype>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::partydesk {

namespace {

constexpr size_t kKey = 20;

// A field of a stored record, found once by its name in the slot's layout.
struct FieldAt {
    size_t offset, width;
    FieldAt(int slot, std::string_view name) {
        const archives::FieldLayout& f = archives::field_layout(slot, name);
        offset = f.offset;
        width = f.width;
    }
    std::string_view in(std::string_view record) const {
        return offset < record.size() ? record.substr(offset, width) : std::string_view{};
    }
};

// Blank, NUL included: nothing but blanks or NULs.
bool blank(std::string_view text) { return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos; }

std::string_view trimmed(std::string_view text) {
    const size_t begin = text.find_first_not_of(std::string_view(" \0", 2));
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(std::string_view(" \0", 2)) - begin + 1);
}

}  // namespace

TownIndex::TownIndex(std::string_view records) : records_(records) {
    static const FieldAt name(archives::ComInps_slot, "town_name"), post_code(archives::ComInps_slot, "town_post_code"),
        province(archives::ComInps_slot, "town_province"), istat(archives::ComInps_slot, "town_istat_code");
    const size_t length = archives::ComInps_length;
    towns_.reserve(records_.size() / length);
    first_last_.reserve(records_.size() / length);
    const std::string_view all(records_);
    for (size_t at = 0; at + length <= all.size(); at += length) {
        const std::string_view record = all.substr(at, length);
        if (archives::read_number(post_code.in(record)) <= 0) continue;
        // The table's side as stored: only the party's is put in capitals.
        const std::string_view key = name.in(record).substr(0, kKey);
        const long k = static_cast<long>(towns_.size());
        towns_.push_back({trimmed(province.in(record)), istat.in(record)});
        const auto [found, added] = first_last_.try_emplace(key, k, k);
        if (!added) {
            towns_[static_cast<size_t>(found->second.second)].next = k;
            found->second.second = k;
        }
    }
}

std::string_view TownIndex::istat_for(std::string_view town, std::string_view province,
                                      std::string_view current) const {
    char key[kKey];
    for (size_t i = 0; i < kKey; ++i) {
        const char c = i < town.size() && town[i] != '\0' ? town[i] : ' ';
        key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const auto found = first_last_.find(std::string_view(key, kKey));
    if (found == first_last_.end()) return {};
    const std::string_view wanted = trimmed(province), kept = trimmed(current);
    const Town* first = nullptr;
    for (long k = found->second.first; k >= 0; k = towns_[static_cast<size_t>(k)].next) {
        const Town& t = towns_[static_cast<size_t>(k)];
        if (!wanted.empty() && t.province != wanted) continue;
        if (!kept.empty() && trimmed(t.istat) == kept) return t.istat;
        if (!first) first = &t;
    }
    return first ? first->istat : std::string_view{};
}

std::vector<std::pair<std::string_view, std::string>> istat_changes(std::string_view party, const TownIndex& towns,
                                                                    bool supplier) {
    constexpr int kParty = archives::Party_slot;
    static const FieldAt town(kParty, "party_town"), province(kParty, "party_province"), istat(kParty, "party_istat"),
        state(kParty, "party_state_code"), nation(kParty, "party_nation"), sex(kParty, "party_sex"),
        vat(kParty, "party_vat_no"), macro_area(kParty, "party_macro_area");
    std::vector<std::pair<std::string_view, std::string>> changes;
    const std::string_view code = towns.istat_for(town.in(party), province.in(party), istat.in(party));
    if (code.empty()) return changes;
    if (code != istat.in(party)) changes.emplace_back("party_istat", code);
    if (blank(state.in(party))) changes.emplace_back("party_state_code", "IT");
    if (blank(nation.in(party))) changes.emplace_back("party_nation", "IT");
    if (blank(sex.in(party))) changes.emplace_back("party_sex", blank(vat.in(party)) ? "M" : "X");
    if (supplier && blank(macro_area.in(party))) changes.emplace_back("party_macro_area", "01");
    return changes;
}

}  // namespace qira::partydesk
