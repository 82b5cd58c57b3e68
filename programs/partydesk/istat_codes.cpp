#include "programs/partydesk/istat_codes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::partydesk {

namespace {

// A field of a stored record, found once by its name in the slot's layout.
struct FieldAt {
    std::string_view name;
    size_t offset, width;
    FieldAt(int slot, std::string_view field) : name(field) {
        const archives::FieldLayout& f = archives::field_layout(slot, field);
        offset = f.offset;
        width = f.width;
    }
    std::string_view in(std::string_view record) const {
        return offset < record.size() ? record.substr(offset, width) : std::string_view{};
    }
};

bool blank_byte(char c) { return c == ' ' || c == '\0'; }

// Blank, NUL included: nothing but blanks or NULs.
bool blank(std::string_view text) {
    for (char c : text)
        if (!blank_byte(c)) return false;
    return true;
}

// Without the blanks and NULs at either end.
std::string_view trimmed(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && blank_byte(text[begin])) ++begin;
    while (end > begin && blank_byte(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Sixteen bytes of a record looked at at once: a bit for each byte that is
// a blank or a NUL, and the bytes themselves (NULs after them), so that the
// small fields lying in them are checked and trimmed without a loop.
struct Window {
    static constexpr size_t kSize = 16;
    uint32_t blanks;
    char bytes[kSize + 8];
    explicit Window(const char* at) {
        std::memcpy(bytes, at, kSize);
        std::memset(bytes + kSize, 0, 8);
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        blanks = static_cast<uint32_t>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_setzero_si128()))));
#else
        blanks = 0;
        for (size_t i = 0; i < kSize; ++i) blanks |= uint32_t{bytes[i] == ' ' || bytes[i] == '\0'} << i;
#endif
    }
    static uint32_t bits(size_t from, size_t width) { return ((uint32_t{1} << width) - 1) << from; }
    // Whether the field of `width` bytes at `from` is all blanks or NULs.
    bool blank(size_t from, size_t width) const { return (blanks & bits(from, width)) == bits(from, width); }
    // The field as TownIndex::kept_word makes it.
    uint64_t kept(size_t from, size_t width) const {
        const uint32_t solid = ~blanks & bits(from, width);
        if (solid == 0) return 0;
        const int first = __builtin_ctz(solid), size = 32 - __builtin_clz(solid) - first;
        if (size > 7) return UINT64_MAX;
        uint64_t word;
        std::memcpy(&word, bytes + first, 8);
        return (word & ((uint64_t{1} << (8 * size)) - 1)) | uint64_t(size) << 56;
    }
};

// A name key's hash: its 20 bytes as two words and a half, mixed.
uint32_t words_hash(uint64_t a, uint64_t b, uint32_t c) {
    uint64_t h = (a ^ 0x9E3779B97F4A7C15ull) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 29) ^ b) * 0xC4CEB9FE1A85EC53ull;
    h = (h ^ (h >> 32) ^ c) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32);
}

uint32_t key_hash(const char* key) {
    uint64_t a, b;
    uint32_t c;
    std::memcpy(&a, key, 8);
    std::memcpy(&b, key + 8, 8);
    std::memcpy(&c, key + 16, 4);
    return words_hash(a, b, c);
}

// Whether two name keys are the same: their 20 bytes as words.
bool same_key(const char* a, const char* b) {
    uint64_t a1, a2, b1, b2;
    uint32_t a3, b3;
    std::memcpy(&a1, a, 8);
    std::memcpy(&b1, b, 8);
    std::memcpy(&a2, a + 8, 8);
    std::memcpy(&b2, b + 8, 8);
    std::memcpy(&a3, a + 16, 4);
    std::memcpy(&b3, b + 16, 4);
    return ((a1 ^ b1) | (a2 ^ b2) | (a3 ^ b3)) == 0;
}

// Whether a town's postal code is above 0: five digits are looked at
// directly, anything else is read as a number.
bool has_post_code(std::string_view text) {
    if (text.size() == 5) {
        bool digits = true, above_zero = false;
        for (char c : text) {
            digits = digits && c >= '0' && c <= '9';
            above_zero = above_zero || (c > '0' && c <= '9');
        }
        if (digits) return above_zero;
    }
    return archives::read_number(text) > 0;
}

// Eight bytes of a party's town name as its key holds them: ASCII letters
// in capitals, NUL as a blank, every other byte as it is.
uint64_t key_word(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    const uint64_t low = w & ~high;
    const uint64_t from_a = low + ones * (0x80 - 'a'), past_z = low + ones * (0x80 - 'z' - 1);
    const uint64_t lower = from_a & ~past_z & ~w & high;
    const uint64_t nul = ~((low + ~high) | w) & high;
    return (w ^ (lower >> 2)) | (nul >> 2);
}

// The party fields the automatic codes look at and change.
struct PartyFields {
    static constexpr int kParty = archives::Party_slot;
    FieldAt town{kParty, "party_town"}, province{kParty, "party_province"}, istat{kParty, "party_istat"},
        state{kParty, "party_state_code"}, nation{kParty, "party_nation"}, sex{kParty, "party_sex"},
        vat{kParty, "party_vat_no"}, macro_area{kParty, "party_macro_area"};
    // Where the codes' fields lie in one Window (they lie together), and
    // the VAT number in another; 0 for `codes_at`: they do not.
    size_t codes_at = 0;
    bool vat_in_window = vat.width <= Window::kSize;
    PartyFields() {
        const size_t from = std::min({istat.offset, state.offset, nation.offset, province.offset, sex.offset});
        const size_t to = std::max({istat.offset + istat.width, state.offset + state.width,
                                    nation.offset + nation.width, province.offset + province.width,
                                    sex.offset + sex.width});
        if (from > 0 && to - from <= Window::kSize && from + Window::kSize <= archives::Party_length &&
            vat.offset + Window::kSize <= archives::Party_length)
            codes_at = from;
    }
};

// What the automatic codes need of a stored party record besides its
// town, which is asked first.
struct PartyCodes {
    uint32_t key;  // its town's in the TownIndex
    char istat[6];
    bool blank_state, blank_nation, blank_sex, blank_vat, blank_macro_area;
    uint64_t province_kept, istat_kept;  // TownIndex::kept_word
    std::string_view stored_istat() const { return {istat, sizeof istat}; }
};

const PartyFields& party_fields() {
    static const PartyFields f = [] {
        PartyFields fields;
        if (fields.istat.width != sizeof PartyCodes::istat)
            throw std::logic_error("tracciato dei clienti diverso da quello dei codici ISTAT");
        return fields;
    }();
    return f;
}

// A field's bytes of a record, NUL where the record is short.
template <size_t N>
void copy_field(const FieldAt& field, std::string_view party, char (&into)[N]) {
    const std::string_view stored = field.in(party);
    if (stored.size() == N) {
        std::memcpy(into, stored.data(), N);
        return;
    }
    std::memset(into, 0, N);
    std::memcpy(into, stored.data(), std::min(N, stored.size()));
}

// The macro-area is looked at for suppliers only (customers have none
// set by the pass).
PartyCodes codes_of(std::string_view party, uint32_t key, bool supplier) {
    const PartyFields& f = party_fields();
    PartyCodes p;
    p.key = key;
    if (f.codes_at != 0 && f.vat_in_window && party.size() >= archives::Party_length) {
        const Window codes(party.data() + f.codes_at);
        const auto at = [&](const FieldAt& field) { return field.offset - f.codes_at; };
        std::memcpy(p.istat, codes.bytes + at(f.istat), sizeof p.istat);
        p.province_kept = codes.kept(at(f.province), f.province.width);
        p.istat_kept = codes.kept(at(f.istat), f.istat.width);
        p.blank_state = codes.blank(at(f.state), f.state.width);
        p.blank_nation = codes.blank(at(f.nation), f.nation.width);
        p.blank_sex = codes.blank(at(f.sex), f.sex.width);
        p.blank_vat = Window(party.data() + f.vat.offset).blank(0, f.vat.width);
        p.blank_macro_area = supplier && blank(f.macro_area.in(party));
        return p;
    }
    copy_field(f.istat, party, p.istat);
    p.province_kept = TownIndex::kept_word(f.province.in(party));
    p.istat_kept = TownIndex::kept_word(p.stored_istat());
    p.blank_state = blank(f.state.in(party));
    p.blank_nation = blank(f.nation.in(party));
    p.blank_sex = blank(f.sex.in(party));
    p.blank_vat = blank(f.vat.in(party));
    p.blank_macro_area = supplier && blank(f.macro_area.in(party));
    return p;
}

// The records a sweep asks the memory for ahead of the one it works on:
// parties, and the towns of the table (shorter, and most passed over
// quickly).
constexpr size_t kAhead = 8;
constexpr size_t kTownsAhead = 32;

// The lines of a record's town name, asked ahead of the sweep that asks
// for the names.
void prefetch_town(const char* record) {
    const PartyFields& f = party_fields();
    __builtin_prefetch(record + f.town.offset);
    __builtin_prefetch(record + f.town.offset + 20 - 1);
}

// The lines of the other fields, asked ahead of the sweep that works the
// changes out; those of the fields a party may change (they lie together)
// to be written.
void prefetch_codes(const char* record, bool supplier) {
    const PartyFields& f = party_fields();
    __builtin_prefetch(record + f.vat.offset + f.vat.width - 1);
    if (supplier) __builtin_prefetch(record + f.macro_area.offset);
    __builtin_prefetch(record + f.istat.offset);
    __builtin_prefetch(record + f.sex.offset);
}

// Whether six bytes are the same, as two words.
bool same_six(const char* a, const char* b) {
    uint32_t a1, b1;
    uint16_t a2, b2;
    std::memcpy(&a1, a, 4);
    std::memcpy(&b1, b, 4);
    std::memcpy(&a2, a + 4, 2);
    std::memcpy(&b2, b + 4, 2);
    return a1 == b1 && a2 == b2;
}

struct Change {
    const FieldAt* field;
    std::string_view value;
};
using Changes = std::array<Change, 5>;

// The changes of a party into `out`, once the table is read; how many
// (none when its town has no code). Every value differs from what the
// field holds.
size_t changes_of(const PartyCodes& p, const TownIndex& towns, bool supplier, Changes& out) {
    const std::string_view code = towns.istat_for(p.key, p.province_kept, p.istat_kept);
    if (code.empty()) return 0;
    const PartyFields& f = party_fields();
    size_t n = 0;
    if (!same_six(code.data(), p.istat)) out[n++] = {&f.istat, code};
    if (p.blank_state) out[n++] = {&f.state, "IT"};
    if (p.blank_nation) out[n++] = {&f.nation, "IT"};
    if (p.blank_sex) out[n++] = {&f.sex, p.blank_vat ? "M" : "X"};
    if (supplier && p.blank_macro_area) out[n++] = {&f.macro_area, "01"};
    return n;
}

}  // namespace

TownIndex::TownIndex(size_t expected_names) {
    // Half as many slots again as names: the table stays small for the
    // cache and no probe runs long.
    size_t slots = 16;
    while (slots < expected_names + expected_names / 2) slots *= 2;
    slots_.resize(slots);
    keys_.reserve(expected_names);
    asked_.assign(size_t{1} << 10, 0);
}

size_t TownIndex::slot_of(const char* key, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.key < 0) return i;
        if (s.hash == hash && same_key(s.bytes, key)) return i;
    }
}

void TownIndex::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.key < 0) continue;
        size_t i = s.hash & mask;
        while (slots_[i].key >= 0) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

TownIndex::Name TownIndex::name_of(std::string_view town) {
    // The party's side in capitals (ASCII letters only, the other bytes as
    // they are), NUL and what is missing as blanks; eight bytes at a time.
    // A party's town field is longer than the key: its words are read in
    // place; a shorter one is put in a key of NULs first.
    char padded[kKey] = {};
    const char* from = town.data();
    if (town.size() < kKey) {
        std::memcpy(padded, town.data(), town.size());
        from = padded;
    }
    uint64_t a, b;
    uint32_t tail;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + 8, 8);
    std::memcpy(&tail, from + 16, 4);
    a = key_word(a);
    b = key_word(b);
    tail = static_cast<uint32_t>(key_word(tail));
    Name name;
    std::memcpy(name.bytes, &a, 8);
    std::memcpy(name.bytes + 8, &b, 8);
    std::memcpy(name.bytes + 16, &tail, 4);
    name.hash = words_hash(a, b, tail);
    return name;
}

void TownIndex::prefetch(const Name& name) const { __builtin_prefetch(&slots_[name.hash & (slots_.size() - 1)]); }

void TownIndex::prefetch_key(uint32_t key) const {
    if (key < keys_.size()) __builtin_prefetch(&keys_[key]);
}

void TownIndex::prefetch_towns(uint32_t key) const {
    if (key < keys_.size() && keys_[key].first >= 0) __builtin_prefetch(&towns_[static_cast<size_t>(keys_[key].first)]);
}

uint32_t TownIndex::ask(const Name& name) {
    const char* key = name.bytes;
    const uint32_t hash = name.hash;
    Slot* s = &slots_[slot_of(key, hash)];
    if (s->key >= 0) return static_cast<uint32_t>(s->key);
    if (keys_.size() >= static_cast<size_t>(INT32_MAX)) throw std::length_error("troppi comuni cercati");
    if (4 * (keys_.size() + 1) > 3 * slots_.size()) {
        grow();
        s = &slots_[slot_of(key, hash)];
    }
    keys_.emplace_back();
    std::memcpy(s->bytes, key, kKey);
    s->hash = hash;
    s->key = static_cast<int32_t>(keys_.size() - 1);
    asked_[hash >> 22] |= uint64_t{1} << ((hash >> 16) & 63);
    return static_cast<uint32_t>(keys_.size() - 1);
}

namespace {

// The town table's fields the index reads.
struct TownFields {
    static constexpr int kTowns = archives::ComInps_slot;
    FieldAt name{kTowns, "town_name"}, post_code{kTowns, "town_post_code"}, province{kTowns, "town_province"},
        istat{kTowns, "town_istat_code"};
    // Whether the code and the province lie in the record's first Window.
    bool in_window = istat.offset + istat.width <= Window::kSize &&
                     province.offset + province.width <= Window::kSize &&
                     Window::kSize <= archives::ComInps_length;
};

const TownFields& town_fields() {
    static const TownFields f;
    return f;
}

}  // namespace

void TownIndex::take_town(const char* at, int32_t key) {
    const TownFields& f = town_fields();
    const std::string_view record(at, archives::ComInps_length);
    if (!has_post_code(f.post_code.in(record))) return;
    const int32_t n = static_cast<int32_t>(towns_.size());
    // Made in place, field by field: a whole Town built aside and copied
    // in would be read back before its parts are written.
    Town& t = towns_.emplace_back();
    const std::string_view code = f.istat.in(record);
    std::memcpy(t.istat, code.data(), sizeof t.istat);
    if (f.in_window) {
        const Window w(at);
        t.istat_kept = w.kept(f.istat.offset, f.istat.width);
        t.province_kept = w.kept(f.province.offset, f.province.width);
    } else {
        t.istat_kept = kept_word(code);
        t.province_kept = kept_word(f.province.in(record));
    }
    t.next = -1;
    Key& k = keys_[static_cast<size_t>(key)];
    if (k.first < 0)
        k.first = n;
    else
        towns_[static_cast<size_t>(k.last)].next = n;
    k.last = n;
}

void TownIndex::take_towns(std::string_view records) {
    const TownFields& f = town_fields();
    if (f.istat.width != sizeof(Town::istat) || f.name.width < kKey)
        throw std::logic_error("tracciato dei comuni diverso da quello dell'indice");
    const size_t length = archives::ComInps_length;
    if (records.size() / length > static_cast<size_t>(INT32_MAX)) throw std::length_error("troppi comuni");
    // About one town a name asked, a few with more: room made once.
    towns_.reserve(towns_.size() + keys_.size() + keys_.size() / 2);
    const size_t mask = slots_.size() - 1, whole = records.size() - records.size() % length;
    // The towns go in batches: the names of a batch are hashed and passed
    // over on the bit table first, and the slots of those left asked for
    // from memory at once, so that their probes wait for memory together
    // rather than one after the other; the towns are kept in table order.
    constexpr size_t kBatch = 16;
    const char* asked[kBatch];
    uint32_t hashes[kBatch];
    int32_t found_keys[kBatch];
    for (size_t at = 0; at < whole;) {
        size_t n = 0;
        for (const size_t end = std::min(whole, at + kBatch * length); at < end; at += length) {
            const char* record = records.data() + at;
            if (at + (kTownsAhead + 1) * length <= whole)
                __builtin_prefetch(record + kTownsAhead * length + f.name.offset);
            // The table's side as stored: only the party's is put in capitals.
            const uint32_t hash = key_hash(record + f.name.offset);
            if (!(asked_[hash >> 22] & (uint64_t{1} << ((hash >> 16) & 63)))) continue;
            __builtin_prefetch(&slots_[hash & mask]);
            asked[n] = record;
            hashes[n++] = hash;
        }
        // Then the keys of the towns found, asked of memory in turn.
        size_t found = 0;
        for (size_t i = 0; i < n; ++i) {
            const Slot& s = slots_[slot_of(asked[i] + f.name.offset, hashes[i])];
            if (s.key < 0) continue;
            __builtin_prefetch(&keys_[static_cast<size_t>(s.key)]);
            asked[found] = asked[i];
            found_keys[found++] = s.key;
        }
        for (size_t i = 0; i < found; ++i) take_town(asked[i], found_keys[i]);
    }
}

void TownIndex::forget_towns() {
    towns_.clear();
    for (Key& k : keys_) k.first = k.last = -1;
}

uint64_t TownIndex::kept_word(std::string_view field) {
    const std::string_view kept = trimmed(field);
    if (kept.size() > 7) return UINT64_MAX;
    uint64_t word = uint64_t{kept.size()} << 56;
    for (size_t i = 0; i < kept.size(); ++i) word |= uint64_t{static_cast<uint8_t>(kept[i])} << (8 * i);
    return word;
}

std::string_view TownIndex::istat_for(uint32_t key, std::string_view province, std::string_view current) const {
    return istat_for(key, kept_word(province), kept_word(current));
}

std::string_view TownIndex::istat_for(uint32_t key, uint64_t province, uint64_t current) const {
    if (key >= keys_.size()) return {};
    const Town* first = nullptr;
    for (int32_t n = keys_[key].first; n >= 0; n = towns_[static_cast<size_t>(n)].next) {
        const Town& t = towns_[static_cast<size_t>(n)];
        if (province != 0 && t.province_kept != province) continue;
        if (current != 0 && t.istat_kept == current) return {t.istat, sizeof t.istat};
        if (!first) first = &t;
    }
    return first ? std::string_view(first->istat, sizeof first->istat) : std::string_view{};
}

std::vector<std::pair<std::string_view, std::string>> istat_changes(std::string_view party, std::string_view towns,
                                                                    bool supplier) {
    TownIndex index(1);
    const uint32_t key = index.ask(party_fields().town.in(party));
    index.take_towns(towns);
    const PartyCodes p = codes_of(party, key, supplier);
    Changes list;
    const size_t n = changes_of(p, index, supplier, list);
    std::vector<std::pair<std::string_view, std::string>> changes;
    for (size_t i = 0; i < n; ++i) changes.emplace_back(list[i].field->name, list[i].value);
    return changes;
}

long store_istat_codes(archives::Archive& archive, int party_type, const archives::DataFile& towns) {
    constexpr int kCounters = archives::PartyCounters_slot, kParty = archives::Party_slot;
    archive.set_party_type(party_type);
    if (!archive.is_open(kCounters)) archive.O(kCounters);
    archive.O(kParty);
    const archives::DataFile::RecordLock held = archive.file(kCounters).hold_lock(party_type);
    archive.reopen_if_replaced(kParty);
    archives::PartyCounters counters;
    archives::L_1(archive.file(kCounters).get(party_type), counters);
    const long parties = archives::whole(counters.party_count.value);
    const bool supplier = party_type == 2;
    const size_t length = archives::Party_length;
    long changed = 0;
    // One lock over every party: the names are asked, the table read for
    // them, and each record's fields worked out from what it holds under
    // the lock; only those that change are written.
    archive.file(kParty).edit_run(1, parties, [&](archives::DataFile::RunEdit& edit) {
        const std::string_view all = edit.records();
        const size_t count = all.size() / length;
        TownIndex index(count);
        const PartyFields& f = party_fields();
        // The names are made a few parties ahead of asking them, and their
        // slots asked of memory meanwhile; the records further ahead.
        std::vector<uint32_t> keys(count);
        constexpr size_t kNames = 8;
        std::array<TownIndex::Name, kNames> names;
        const auto name_of = [&](size_t i) {
            if (i + kAhead < count) prefetch_town(all.data() + (i + kAhead) * length);
            TownIndex::Name& name = names[i % kNames];
            name = TownIndex::name_of(f.town.in(all.substr(i * length, length)));
            index.prefetch(name);
        };
        for (size_t i = 0; i < std::min(count, kNames); ++i) name_of(i);
        for (size_t i = 0; i < count; ++i) {
            keys[i] = index.ask(names[i % kNames]);
            if (i + kNames < count) name_of(i + kNames);
        }
        std::string spare;
        towns.scan_run(
            1, towns.count(), spare, [&](std::string_view records) { index.take_towns(records); },
            [&] { index.forget_towns(); });
        Changes list;
        for (size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) {
                prefetch_codes(all.data() + (i + kAhead) * length, supplier);
                index.prefetch_towns(keys[i + kAhead]);
            }
            if (i + 2 * kAhead < count) index.prefetch_key(keys[i + 2 * kAhead]);
            const size_t n =
                changes_of(codes_of(all.substr(i * length, length), keys[i], supplier), index, supplier, list);
            bool written = false;
            for (size_t c = 0; c < n; ++c) {
                const FieldAt& field = *list[c].field;
                const std::string_view value = list[c].value;
                written = (value.size() == field.width ? edit.write(i * length + field.offset, value)
                                                       : edit.write(i * length + field.offset,
                                                                    archives::fit(value, field.width))) ||
                          written;
            }
            if (written) ++changed;
        }
    });
    return changed;
}

}  // namespace qira::partydesk
