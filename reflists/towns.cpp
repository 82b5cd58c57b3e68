#include "reflists/towns.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "archives/counters.h"
#include "archives/layouts.h"

namespace qira::reflists {

namespace {

struct Column {
    size_t offset, width;
};

Column column(std::string_view name, size_t at_most = std::string::npos) {
    const archives::FieldLayout& f = archives::field_layout(archives::ComInps_slot, name);
    return {f.offset, std::min(f.width, at_most)};
}

// The row's columns in their order: the name first, then the codes.
struct Columns {
    Column all[6] = {column("town_name", 49),  column("town_province"),   column("town_region"),
                     column("town_post_code"), column("town_istat_code"), column("town_cadastral_code")};
    size_t row_length() const {
        size_t length = 0;
        for (const Column& c : all) length += c.width + 1;
        return length;
    }
};

const Columns& columns() {
    static const Columns c;
    return c;
}

// A stored byte as the row shows it: NUL as a blank.
unsigned char shown(char c) { return c == '\0' ? ' ' : static_cast<unsigned char>(c); }

// The row of a stored record, in `row`.
void make_row(const char* record, std::string& row) {
    constexpr char bar = '\xB3';
    row.clear();
    for (const Column& c : columns().all) {
        if (!row.empty()) row += bar;
        row.append(record + c.offset, c.width);
    }
    row += ' ';
    std::replace(row.begin(), row.end(), '\0', ' ');
}

std::uint64_t load(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The first byte of a word (as stored) that a difference of words marks.
size_t first_byte(std::uint64_t differ) {
    return static_cast<size_t>(std::endian::native == std::endian::little ? __builtin_ctzll(differ)
                                                                          : __builtin_clzll(differ)) / 8;
}

// The first place from `at` where two stretches of n bytes differ, or n;
// eight bytes at a time.
size_t mismatch(const char* a, const char* b, size_t at, size_t n) {
    for (; at + 8 <= n; at += 8) {
        const std::uint64_t differ = load(a + at) ^ load(b + at);
        if (differ != 0) return at + first_byte(differ);
    }
    while (at < n && a[at] == b[at]) ++at;
    return at;
}

// Whether two names begin with the same k bytes (k within the listed part:
// the words read past it lie inside the record, the name being followed by
// other fields).
bool same_start(const char* a, const char* b, size_t k) {
    size_t at = 0;
    for (; at + 8 <= k; at += 8)
        if (load(a + at) != load(b + at)) return false;
    if (at == k) return true;
    const size_t bits = 8 * (k - at);
    const std::uint64_t mask =
        std::endian::native == std::endian::little ? (std::uint64_t{1} << bits) - 1 : ~std::uint64_t{0} << (64 - bits);
    return ((load(a + at) ^ load(b + at)) & mask) == 0;
}

// The first place from `at` where two stretches of n bytes differ as they
// are shown, or n.
size_t shown_mismatch(const char* a, const char* b, size_t at, size_t n) {
    for (at = mismatch(a, b, at, n); at < n && shown(a[at]) == shown(b[at]); at = mismatch(a, b, at + 1, n)) {
    }
    return at;
}

// Two stored records in the order of their rows: column by column, in byte
// order, a NUL taken as the blank it shows as.
int compare_records(const char* a, const char* b) {
    for (const Column& c : columns().all) {
        const char* x = a + c.offset;
        const char* y = b + c.offset;
        for (size_t at = mismatch(x, y, 0, c.width); at < c.width; at = mismatch(x, y, at + 1, c.width)) {
            const unsigned char p = shown(x[at]), q = shown(y[at]);
            if (p != q) return p < q ? -1 : 1;
        }
    }
    return 0;
}

// The eight bytes of the name from `at` as a number that orders as they do
// (NUL as a blank; past the `width` listed bytes of the name, nothing).
// `name` is the name's first byte in the record.
std::uint64_t name_key(const char* name, size_t at, size_t width) {
    if (at + 8 <= width) {
        const std::uint64_t word = load(name + at);
        constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
        if (((word - ones) & ~word & highs) == 0)  // no NUL in it
            return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
    }
    std::uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i) key = key << 8 | (at + i < width ? shown(name[at + i]) : 0);
    return key;
}

// The shown order of n stored records. The names' common beginning is
// passed over: the key holds the eight bytes after it, where the names
// begin to differ (a table made of "COMUNE DI ..." would tie on all of them
// otherwise). The beginning that the first and the last name share is
// taken for it, and checked on every name as its key is made; should a name
// part sooner, the keys are made again from where it parts.
std::vector<size_t> order_of(const char* records, size_t n, std::int16_t sort) {
    const size_t length = archives::ComInps_length;
    const char* names = records + columns().all[0].offset;
    const size_t width = columns().all[0].width;
    const auto compare = [&](size_t a, size_t b) { return compare_records(records + a * length, records + b * length); };
    if (sort == 0 || n < 2) return framework::KeyedOrder(n, 0, compare).order();
    size_t common = shown_mismatch(names, names + (n - 1) * length, 0, width);
    for (;;) {
        framework::KeyedOrder order(n, sort, compare);
        const size_t shared = common;
        for (size_t i = 0; i < n; ++i) {
            const char* name = names + i * length;
            __builtin_prefetch(name + 16 * length + shared);  // the records lie far apart: asked for ahead
            order.add(name_key(name, shared, width));
            if (!same_start(names, name, shared))
                common = std::min(common, shown_mismatch(names, name, 0, shared));
        }
        if (common == shared) return order.order();
    }
}

}  // namespace

// The table is read in one run and each row cut from the stored bytes: the
// list shows six fields of every town and unpacks only the one chosen.
std::vector<std::string> town_rows(const archives::DataFile& table, long count) {
    std::string run;
    table.get_run(1, count, run);
    std::vector<std::string> rows(static_cast<size_t>(std::max(0L, count)));
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k].reserve(columns().row_length());
        make_row(run.data() + k * archives::ComInps_length, rows[k]);
    }
    return rows;
}

TownRows::TownRows(const archives::DataFile& table, long count)
    : table_(table), count_(static_cast<size_t>(std::max(0L, count))), record_(archives::ComInps_length) {}

std::string_view TownRows::text(size_t i) const {
    table_.get(static_cast<long>(i) + 1, record_);
    make_row(record_.data(), row_);
    return row_;
}

size_t TownRows::longest() const { return columns().row_length(); }

// The records are looked at in place, in the table's mapping, while the
// scan lasts: the keys from every one, the whole of those whose keys tie.
std::vector<size_t> TownRows::order(std::int16_t sort) const {
    std::vector<size_t> order;
    std::string spare;
    table_.scan_run(
        1, static_cast<long>(count_), spare,
        [&](std::string_view records) { order = order_of(records.data(), count_, sort); }, [&] { order.clear(); });
    return order;
}

}  // namespace qira::reflists
