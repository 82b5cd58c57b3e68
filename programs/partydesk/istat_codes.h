// The automatic ISTAT codes: a party's town looked up in the town table
// (its first 20 characters, the party's side in capitals, the province too
// when the party has one) and the registry defaults of a blank state code,
// nation, sex and, for a supplier, macro-area.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archives/archive.h"

namespace qira::partydesk {

// The towns of the names a pass needs: each party's town name is asked
// first (its key: the first 20 characters in capitals, NUL and what is
// missing as blanks), then the town table is read once and only the towns
// of asked keys are kept, with a postal code above 0, in table order. The
// keys sit in a flat table of hashes as small as the parties are few, so
// that a party and a town each cost a probe or two.
class TownIndex {
public:
    static constexpr size_t kKey = 20;
    // A party's town name as its key, with the key's hash.
    struct Name {
        char bytes[kKey];
        uint32_t hash;
    };
    static Name name_of(std::string_view town);

    explicit TownIndex(size_t expected_names = 0);
    // The number of the key of a party's town (the same for every party of
    // that name).
    uint32_t ask(const Name& name);
    uint32_t ask(std::string_view town) { return ask(name_of(town)); }
    // Asks the memory for what ask(name), and for what istat_for(key)
    // will look at, ahead of a sweep that calls them.
    void prefetch(const Name& name) const;
    void prefetch_key(uint32_t key) const;
    void prefetch_towns(uint32_t key) const;
    // Keeps the towns of the asked keys from the table's records one after
    // another, as read. `forget_towns` drops them for a reading again.
    void take_towns(std::string_view records);
    void forget_towns();
    // The ISTAT code for the town of key number `key`, or empty when the
    // table has none: the first town of that name (of that province, when
    // one is given), or the party's `current` code when it is one of the
    // towns of that name and province. The view lives as long as the index.
    std::string_view istat_for(uint32_t key, std::string_view province, std::string_view current) const;
    // A field without the blanks and NULs at either end as one word: its
    // bytes from the lowest, its length in the top byte (a field of more
    // than seven bytes left is a word no field of a town has). Two fields
    // are the same once trimmed when their words are; an empty one is 0.
    static uint64_t kept_word(std::string_view field);
    // istat_for with the party's province and current code as kept words.
    std::string_view istat_for(uint32_t key, uint64_t province, uint64_t current) const;

private:
    // A slot holds its key's bytes and hash, so that a probe looks at one
    // place in memory (half a cache line).
    struct alignas(32) Slot {
        char bytes[kKey];
        uint32_t hash = 0;
        int32_t key = -1;  // -1: empty
    };
    struct Key {
        int32_t first = -1, last = -1;  // its towns; -1: none
    };
    struct Town {
        uint64_t istat_kept, province_kept;  // as kept words
        char istat[6];                       // as stored
        int32_t next;                        // the next town of the same name; -1: none
    };
    // The slot of a key: its own, or the empty one where it would go.
    size_t slot_of(const char* key, uint32_t hash) const;
    void grow();
    // Keeps a town of the table whose name is key number `key`.
    void take_town(const char* record, int32_t key);
    std::vector<Key> keys_;
    std::vector<Slot> slots_;  // a power of two, a third more than the keys at least
    // One bit for each value of a hash's top 16 bits, set for every key
    // asked: most towns of names nobody asked for are passed over on it,
    // without a probe of the slots.
    std::vector<uint64_t> asked_;
    std::vector<Town> towns_;
};

// The fields of a stored party record (its bytes) that the automatic codes
// change, by their layout names with their new values, from a town table
// (its records one after another): the pass's rule for one party. None when
// its town is not found. A blank sex becomes "X" (a legal person) for a
// party with a VAT number, else "M".
std::vector<std::pair<std::string_view, std::string>> istat_changes(std::string_view party, std::string_view towns,
                                                                    bool supplier);

// The automatic codes of one archive's parties (1 customers, 2 suppliers)
// from the town table `towns` (the file of slot 52): the party slot of
// `archive` is opened for that type and left so. The count is read under
// the counter's lock, held for the whole pass (a supplier rebuild waits for
// it, and it for the rebuild); the parties are read and their changed
// fields written, each alone, under one lock over all of them. Returns the
// number of party records changed.
long store_istat_codes(archives::Archive& archive, int party_type, const archives::DataFile& towns);

}  // namespace qira::partydesk
