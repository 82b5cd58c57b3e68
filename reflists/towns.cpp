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

// The first place from `at` where two stretches of n bytes differ, or n;
// eight bytes at a time.
size_t mismatch(const char* a, const char* b, size_t at, size_t n) {
    for (; at + 8 <= n; at += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + at, 8);
        std::memcpy(&y, b + at, 8);
        if (x != y)
            return at + static_cast<size_t>(std::endian::native == std::endian::little ? __builtin_ctzll(x ^ y)
                                                                                      : __builtin_clzll(x ^ y)) / 8;
    }
    while (at < n && a[at] == b[at]) ++at;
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
// (NUL as a blank; past the listed part of the name, nothing).
std::uint64_t name_key(const char* record, size_t at) {
    const Column name = columns().all[0];
    if (at + 8 <= name.width) {
        std::uint64_t word;
        std::memcpy(&word, record + name.offset + at, 8);
        constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
        if (((word - ones) & ~word & highs) == 0)  // no NUL in it
            return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
    }
    std::uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i) {
        key <<= 8;
        if (at + i < name.width) key |= shown(record[name.offset + at + i]);
    }
    return key;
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

TownRows::TownRows(const archives::DataFile& table, long count) : count_(static_cast<size_t>(std::max(0L, count))) {
    table.get_run(1, count, records_);
}

std::string_view TownRows::text(size_t i) const {
    make_row(records_.data() + i * archives::ComInps_length, row_);
    return row_;
}

size_t TownRows::longest() const { return columns().row_length(); }

// The names' common beginning is passed over: the key holds the eight
// bytes after it, where the names begin to differ (a table made of "COMUNE
// DI ..." would tie on all of them otherwise).
std::vector<size_t> TownRows::order(std::int16_t sort) const {
    const size_t length = archives::ComInps_length;
    const char* records = records_.data();
    const char* first = records + columns().all[0].offset;
    size_t common = sort == 0 ? 0 : columns().all[0].width;
    for (size_t i = 1; i < count_ && common > 0; ++i) common = mismatch(first, first + i * length, 0, common);
    std::vector<std::uint64_t> keys(sort == 0 ? 0 : count_);
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = name_key(records + i * length, common);
    if (sort == 0) keys.resize(count_);
    return framework::keyed_order(keys, sort, [&](size_t a, size_t b) {
        return compare_records(records + a * length, records + b * length);
    });
}

}  // namespace qira::reflists
