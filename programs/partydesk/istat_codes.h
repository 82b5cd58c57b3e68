// The automatic ISTAT codes: a party's town looked up in the town table
// (its first 20 characters, the party's side in capitals, the province too
// when the party has one) and the registry defaults of a blank state code,
// nation, sex and, for a supplier, macro-area.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qira::partydesk {

// The town table indexed once by the first 20 characters of the name: each
// key keeps its towns with a postal code above 0, in table order. The index
// holds its own copy of the records.
class TownIndex {
public:
    // `records`: the table's records one after another, as read.
    explicit TownIndex(std::string_view records);
    TownIndex(const TownIndex&) = delete;
    TownIndex& operator=(const TownIndex&) = delete;
    // The ISTAT code for a party's town, or empty when the table has none:
    // the first town of that name (of that province, when one is given),
    // or the party's `current` code when it is one of the towns of that
    // name and province.
    std::string_view istat_for(std::string_view town, std::string_view province, std::string_view current) const;

private:
    struct Town {
        std::string_view province, istat;
        long next = -1;  // the next town of the same name
    };
    std::string records_;
    std::vector<Town> towns_;
    std::unordered_map<std::string_view, std::pair<long, long>> first_last_;  // by name key
};

// The fields of a stored party record (its bytes) that the automatic codes
// change, by their layout names with their new values; none when its town
// is not found. A blank sex becomes "X" (a legal person) for a party with a
// VAT number, else "M".
std::vector<std::pair<std::string_view, std::string>> istat_changes(std::string_view party, const TownIndex& towns,
                                                                    bool supplier);

}  // namespace qira::partydesk
