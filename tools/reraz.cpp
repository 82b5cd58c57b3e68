#include "tools/reraz.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <charconv>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <limits>
#include <unordered_map>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#endif
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archives/numtext.h"
#include "archives/record.h"
#include "platform/dialog/colours.h"
#include "platform/dialog/cp1252.h"
#include "platform/paths/paths.h"

namespace qira::tools {

namespace fs = std::filesystem;
using dialog::Align;
using dialog::Look;

namespace {

// Upper and lower case of the Windows code page's letters.
struct CaseTables {
    std::array<unsigned char, 256> upper{}, lower{};
    CaseTables() {
        for (int c = 0; c < 256; ++c) upper[c] = lower[c] = static_cast<unsigned char>(c);
        auto pair = [this](int up, int low) {
            upper[low] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(low);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);
        pair(0x8A, 0x9A);
        pair(0x8C, 0x9C);
        pair(0x8E, 0x9E);
        pair(0x9F, 0xFF);
    }
};
const CaseTables kCase;

// The last column's text into `text`: a positive key (rounded)
// right-aligned in six characters, anything else (a key too large to be a
// row's place among them) as it stands.
void key_text(std::string_view field, std::string& text) {
    const double value = std::nearbyint(archives::read_number(field));
    if (!(value > 0 && value < 1e18)) {
        text.assign(archives::trim_view(field));
        return;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
    const size_t size = static_cast<size_t>(end - digits);
    text.assign(size < 6 ? 6 - size : 0, ' ');
    text.append(digits, size);
}

std::string without_commas(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line)
        if (c != ',') out += c;
    return out;
}

// The bytes that the terminal cannot show.
const std::array<bool, 256>& unshowable_bytes() {
    static const std::array<bool, 256> bad = [] {
        std::array<bool, 256> t{};
        for (int c = 0x80; c < 256; ++c) {
            const std::string s(1, static_cast<char>(c));
            t[static_cast<size_t>(c)] = dialog::cp1252_to_cp437(s) == "?";
        }
        return t;
    }();
    return bad;
}

bool has_unshowable(std::string_view text) {
    const std::array<bool, 256>& bad = unshowable_bytes();
    return std::any_of(text.begin(), text.end(), [&bad](char c) { return bad[static_cast<unsigned char>(c)]; });
}

// The row lines that, lower-cased and without their commas, hold the
// search text (lower case), in file order: on_line(start, end) for each,
// its end before its CR LF. `rows` is the list file's text from its first
// row on. The text is not copied: the bytes that can start the search text
// (its first letter in either case) are found sixteen at a time, and from
// each the rest is compared with the commas skipped.
template <typename OnLine>
void matching_lines(std::string_view rows, std::string_view search, OnLine&& on_line) {
    if (search.empty() || search.find(',') != std::string_view::npos) return;  // commas are gone
    const unsigned char* const text = reinterpret_cast<const unsigned char*>(rows.data());
    const size_t n = rows.size();
    const auto first = static_cast<unsigned char>(search[0]);
    const unsigned char first_upper = kCase.upper[first];
    size_t line_start = 0;
    size_t line_done = 0;  // hits before this belong to a line already found
    auto try_at = [&](size_t at) {
        if (at < line_done) return;
        size_t j = 1;
        for (size_t q = at + 1; j < search.size(); ++q) {
            if (q >= n) return;
            if (text[q] == ',') continue;
            if (kCase.lower[text[q]] != static_cast<unsigned char>(search[j])) return;
            ++j;
        }
        const void* end = std::memchr(text + at, '\n', n - at);
        size_t line_end = end ? static_cast<size_t>(static_cast<const unsigned char*>(end) - text) : n;
        line_done = line_end;
        if (line_end > line_start && text[line_end - 1] == '\r') --line_end;
        on_line(line_start, line_end);
    };
    size_t i = 0;
#ifdef __SSE2__
    const __m128i lower_first = _mm_set1_epi8(static_cast<char>(first));
    const __m128i upper_first = _mm_set1_epi8(static_cast<char>(first_upper));
    const __m128i line_end = _mm_set1_epi8('\n');
    // A start is kept only when the byte after it is the second letter (in
    // either case) or a comma, which the comparison skips: most bytes equal
    // to the first letter are then never tried.
    const auto second = static_cast<unsigned char>(search.size() > 1 ? search[1] : ',');
    const __m128i lower_second = _mm_set1_epi8(static_cast<char>(second));
    const __m128i upper_second = _mm_set1_epi8(static_cast<char>(kCase.upper[second]));
    const __m128i comma = _mm_set1_epi8(',');
    for (; i + 17 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 1));
        const __m128i firsts = _mm_or_si128(_mm_cmpeq_epi8(block, lower_first), _mm_cmpeq_epi8(block, upper_first));
        const __m128i seconds = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, lower_second), _mm_cmpeq_epi8(next, upper_second)),
                                             _mm_cmpeq_epi8(next, comma));
        auto starts = static_cast<unsigned>(_mm_movemask_epi8(search.size() > 1 ? _mm_and_si128(firsts, seconds) : firsts));
        auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, line_end)));
        // Few bits are set in a block: walk them in order.
        while (starts) {
            const int bit = __builtin_ctz(starts);
            starts &= starts - 1;
            for (; ends && __builtin_ctz(ends) < bit; ends &= ends - 1)
                line_start = i + static_cast<size_t>(__builtin_ctz(ends)) + 1;
            try_at(i + static_cast<size_t>(bit));
        }
        for (; ends; ends &= ends - 1) line_start = i + static_cast<size_t>(__builtin_ctz(ends)) + 1;
    }
#endif
    for (; i < n; ++i) {
        if (text[i] == '\n') line_start = i + 1;
        else if (text[i] == first || text[i] == first_upper) try_at(i);
    }
}

// The first `count` lines of a regular file (and what else its last read
// brought), so that the layout of a long list is read without the list;
// false when it cannot be read.
bool read_head_lines(const fs::path& path, size_t count, std::string& head) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    size_t ends = 0;
    char block[65536];
    while (ok && ends < count) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0) break;
        if (n < 0) {
            ok = errno == EINTR;
            continue;
        }
        head.append(block, static_cast<size_t>(n));
        ends += static_cast<size_t>(std::count(block, block + n, '\n'));
    }
    ::close(fd);
    return ok;
}

// Where a line ends and the next begins.
size_t next_line(std::string_view text, size_t from) {
    const size_t end = text.find('\n', from);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// The line that begins at `from`, without its CR LF.
std::string_view line_at(std::string_view text, size_t from) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    if (end > from && text[end - 1] == '\r') --end;
    return text.substr(from, end - from);
}

// The text a row shows in column j of `columns`: the field without its
// blanks, the last column's as its key text (made in `buffer`), nothing
// where the line has fewer fields.
std::string_view cell_text(std::string_view line, size_t j, size_t columns, std::string& buffer) {
    if (j >= columns) return {};
    FieldCursor cursor(line);
    std::string_view field;
    for (size_t k = 0; k <= j; ++k)
        if (!cursor.next(field)) return {};
    if (j + 1 == columns) {
        key_text(field, buffer);
        return buffer;
    }
    return archives::trim_view(field);
}

// A shown row: its line, and the key it is sorted by. Rows are sorted by
// their cell of one column, upper-cased, code by code; most pairs differ
// in the first sixteen bytes, kept here as two numbers (the bytes past a
// short text count as 0), and only the others cut their cells again.
struct Key {
    std::uint64_t head[2];
    std::uint64_t line : 40;  // where its line begins in the list's text
    std::uint64_t size : 24;  // of the whole text (at most the largest such number)
};
static_assert(sizeof(Key) == 24);

// Letters a-z of eight bytes of 0-0x7F to capitals, all at once.
std::uint64_t ascii_upper(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const std::uint64_t from_a = x + ones * (0x80 - 'a'), past_z = x + ones * (0x80 - 'z' - 1);
    return x - ((from_a & ~past_z & highs) >> 2);
}

// The key's first sixteen bytes and size from its text. `readable_end` is
// the end of the buffer the text lies in: when sixteen bytes can be read
// there, a text of plain ASCII is upper-cased eight bytes at a time. (An
// empty text may lie nowhere: a blank field trimmed.)
void set_key_text(Key& key, std::string_view text, const char* readable_end) {
    const size_t n = std::min<size_t>(16, text.size());
    key.size = std::min<size_t>(text.size(), (size_t{1} << 24) - 1);
    if constexpr (std::endian::native == std::endian::little) {
        if (n > 0 && readable_end - text.data() >= 16) {
            std::uint64_t w[2];
            std::memcpy(w, text.data(), 16);
            // The bytes past the text count as 0.
            if (n < 8) w[0] &= n ? ~std::uint64_t{0} >> (64 - 8 * n) : 0;
            if (n <= 8) w[1] = 0;
            else if (n < 16) w[1] &= ~std::uint64_t{0} >> (64 - 8 * (n - 8));
            if (((w[0] | w[1]) & 0x8080808080808080ULL) == 0) {
                key.head[0] = __builtin_bswap64(ascii_upper(w[0]));
                key.head[1] = __builtin_bswap64(ascii_upper(w[1]));
                return;
            }
        }
    }
    key.head[0] = key.head[1] = 0;
    for (size_t k = 0; k < n; ++k)
        key.head[k / 8] |= std::uint64_t{kCase.upper[static_cast<unsigned char>(text[k])]} << (56 - 8 * (k % 8));
}

void set_key_text(Key& key, std::string_view text) { set_key_text(key, text, text.data() + text.size()); }

// The order of the keys of one sort: by the text of `column`, ascending or
// descending, equal texts in the order of their lines (a fill's rows come
// in the file's order).
struct KeyOrder {
    KeyOrder() = default;
    KeyOrder(std::string_view text, size_t column, size_t columns, bool ascending)
        : text(text), column(column), columns(columns), ascending(ascending) {}

    std::string_view text;
    size_t column = 0, columns = 0;
    bool ascending = true;
    mutable std::string cell_a, cell_b;

    int compare(const Key& a, const Key& b) const {
        if (a.head[0] != b.head[0]) return a.head[0] < b.head[0] ? -1 : 1;
        if (a.head[1] != b.head[1]) return a.head[1] < b.head[1] ? -1 : 1;
        // The first sixteen bytes are the same: a text that ends within them
        // is the shorter (or the same) one, else the bytes after them decide.
        if (a.size <= 16 || b.size <= 16) return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
        const std::string_view x = cell_text(line_at(text, a.line), column, columns, cell_a);
        const std::string_view y = cell_text(line_at(text, b.line), column, columns, cell_b);
        for (size_t k = 16; k < x.size() && k < y.size(); ++k) {
            const unsigned char p = kCase.upper[static_cast<unsigned char>(x[k])];
            const unsigned char q = kCase.upper[static_cast<unsigned char>(y[k])];
            if (p != q) return p < q ? -1 : 1;
        }
        return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
    }
    bool operator()(const Key& a, const Key& b) const {
        const int c = compare(a, b);
        if (c != 0) return ascending ? c < 0 : c > 0;
        return a.line < b.line;
    }
};

// Keys put in their order as they are asked for: a list of a million rows
// shows a screenful of them, so a keystroke sorts only the part of the
// keys the screen needs (quicksort's partitions, each leaving one key in
// its final place, down to the asked place), and the rest as the user
// moves through the list; never more work than one whole sort. The order
// is total (ties by their lines), so the rows come out as one whole sort puts
// them.
class LazyOrder {
public:
    std::vector<Key> keys;  // filled by the owner, then start()

    void begin(KeyOrder order) {
        order_ = std::move(order);
        keys.clear();
        placed_.clear();
    }
    // The keys are all in: none is placed yet, unless they are in order
    // already (lists are often written in their first column's order).
    void start() {
        placed_.assign(keys.size() / 64 + 1, 0);
        const size_t n = keys.size();
        size_t i = 1;
        while (i < n && order_(keys[i - 1], keys[i])) ++i;
        if (i >= n) mark(0, n);
    }
    // The keys are all in, in an order that equal texts keep: sorted at
    // once, as a header click sorts the rows shown.
    void start_stable() {
        placed_.assign(keys.size() / 64 + 1, 0);
        std::stable_sort(keys.begin(), keys.end(), [this](const Key& a, const Key& b) {
            const int c = order_.compare(a, b);
            return order_.ascending ? c < 0 : c > 0;
        });
        mark(0, keys.size());
    }
    size_t size() const { return keys.size(); }

    // The key at place i of the order.
    const Key& at(size_t i) {
        if (placed(i)) return keys[i];
        size_t lo = i, hi = i + 1;  // the run of keys not placed around i
        while (lo > 0 && !placed(lo - 1)) lo = lo % 64 == 0 && placed_[lo / 64 - 1] == 0 ? lo - 64 : lo - 1;
        while (hi < keys.size() && !placed(hi)) hi = hi % 64 == 0 && placed_[hi / 64] == 0 ? hi + 64 : hi + 1;
        hi = std::min(hi, keys.size());
        // A run that does not shrink as it should (an unlucky order of the
        // keys) is sorted whole: quicksort's worst case is never reached.
        for (int budget = 2 * static_cast<int>(std::bit_width(hi - lo)) + 8;; --budget) {
            if (hi - lo <= 24 || budget == 0) {
                std::sort(keys.begin() + static_cast<std::ptrdiff_t>(lo), keys.begin() + static_cast<std::ptrdiff_t>(hi), order_);
                mark(lo, hi);
                return keys[i];
            }
            const size_t q = partition(lo, hi);
            mark(q, q + 1);
            if (i == q) return keys[i];
            if (i < q) hi = q;
            else lo = q + 1;
        }
    }
    // Every key in its place: each run of keys not placed yet lies between
    // two placed ones, where it belongs, and is sorted there.
    void finish() {
        const size_t n = keys.size();
        for (size_t i = 0; i < n;) {
            if (placed(i)) {
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < n && !placed(end)) ++end;
            std::sort(keys.begin() + static_cast<std::ptrdiff_t>(i), keys.begin() + static_cast<std::ptrdiff_t>(end), order_);
            mark(i, end);
            i = end;
        }
    }

private:
    bool placed(size_t i) const { return placed_[i / 64] >> (i % 64) & 1; }
    void mark(size_t from, size_t to) {
        for (size_t i = from; i < to;) {
            if (i % 64 == 0 && to - i >= 64) {
                placed_[i / 64] = ~std::uint64_t{0};
                i += 64;
            } else {
                placed_[i / 64] |= std::uint64_t{1} << (i % 64);
                ++i;
            }
        }
    }
    // The place of the middle one of keys a, b and c.
    size_t median(size_t a, size_t b, size_t c) const {
        if (order_(keys[a], keys[b])) {
            if (order_(keys[b], keys[c])) return b;
            return order_(keys[a], keys[c]) ? c : a;
        }
        if (order_(keys[a], keys[c])) return a;
        return order_(keys[b], keys[c]) ? c : b;
    }
    // Splits keys [lo, hi) around a pivot; returns the pivot's place.
    size_t partition(size_t lo, size_t hi) {
        // The pivot: the middle of three keys, or of three such middles in
        // a long run, so that a run in order or in reverse splits evenly.
        const size_t last = hi - 1, mid = lo + (hi - lo) / 2;
        size_t m;
        if (hi - lo > 128) {
            const size_t step = (hi - lo) / 8;
            m = median(median(lo, lo + step, lo + 2 * step), median(mid - step, mid, mid + step),
                       median(last - 2 * step, last - step, last));
        } else {
            m = median(lo, mid, last);
        }
        std::swap(keys[lo], keys[m]);
        const Key pivot = keys[lo];
        size_t a = lo + 1, b = hi - 1;
        while (true) {
            while (a <= b && order_(keys[a], pivot)) ++a;
            while (a <= b && order_(pivot, keys[b])) --b;
            if (a >= b) break;
            std::swap(keys[a++], keys[b--]);
        }
        std::swap(keys[lo], keys[b]);
        return b;
    }

    KeyOrder order_;
    std::vector<std::uint64_t> placed_;  // a bit a key: in its final place
};

// What the reading of every row found wrong with the list (rows counted
// from 0).
struct ListFaults {
    size_t bad_count = 0, first_bad = 0;  // rows with another number of fields than columns
    std::optional<size_t> open_quote;      // the first row with a quote left open
    bool unshowable = false;               // bytes the terminal cannot show
};

// Of 64 bytes of the list, a bit each: the line ends, commas, quotes and
// bytes of 0x80 and up, the only ones the row pass looks at one by one.
struct ByteMasks {
    std::uint64_t ends, commas, quotes, high;
};
using MaskMaker = void (*)(const unsigned char* p, size_t blocks, ByteMasks* out);

#if defined(__x86_64__) && defined(__GNUC__)
void masks_sse2(const unsigned char* p, size_t blocks, ByteMasks* out) {
    const __m128i line_end = _mm_set1_epi8('\n'), comma = _mm_set1_epi8(','), quote = _mm_set1_epi8('"');
    for (size_t b = 0; b < blocks; ++b, p += 64) {
        ByteMasks m{0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const auto bits = [k](__m128i v) {
                return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v))) << (16 * k);
            };
            m.ends |= bits(_mm_cmpeq_epi8(block, line_end));
            m.commas |= bits(_mm_cmpeq_epi8(block, comma));
            m.quotes |= bits(_mm_cmpeq_epi8(block, quote));
            m.high |= bits(block);
        }
        out[b] = m;
    }
}

__attribute__((target("avx2"))) void masks_avx2(const unsigned char* p, size_t blocks, ByteMasks* out) {
    const __m256i line_end = _mm256_set1_epi8('\n'), comma = _mm256_set1_epi8(','), quote = _mm256_set1_epi8('"');
    for (size_t b = 0; b < blocks; ++b, p += 64) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
#define QIRA_BITS(l, h)                                                                  \
    (static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(l))) | \
     static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(h))) << 32)
        out[b] = {QIRA_BITS(_mm256_cmpeq_epi8(lo, line_end), _mm256_cmpeq_epi8(hi, line_end)),
                  QIRA_BITS(_mm256_cmpeq_epi8(lo, comma), _mm256_cmpeq_epi8(hi, comma)),
                  QIRA_BITS(_mm256_cmpeq_epi8(lo, quote), _mm256_cmpeq_epi8(hi, quote)), QIRA_BITS(lo, hi)};
#undef QIRA_BITS
    }
}

__attribute__((target("avx512f,avx512bw"))) void masks_avx512(const unsigned char* p, size_t blocks, ByteMasks* out) {
    const __m512i line_end = _mm512_set1_epi8('\n'), comma = _mm512_set1_epi8(','), quote = _mm512_set1_epi8('"');
    for (size_t b = 0; b < blocks; ++b, p += 64) {
        const __m512i block = _mm512_loadu_si512(p);
        out[b] = {_mm512_cmpeq_epi8_mask(block, line_end), _mm512_cmpeq_epi8_mask(block, comma),
                  _mm512_cmpeq_epi8_mask(block, quote), _mm512_movepi8_mask(block)};
    }
}
#else
void masks_plain(const unsigned char* p, size_t blocks, ByteMasks* out) {
    for (size_t b = 0; b < blocks; ++b, p += 64) {
        ByteMasks m{0, 0, 0, 0};
        for (size_t k = 0; k < 64; ++k) {
            const std::uint64_t bit = std::uint64_t{1} << k;
            if (p[k] == '\n') m.ends |= bit;
            else if (p[k] == ',') m.commas |= bit;
            else if (p[k] == '"') m.quotes |= bit;
            else if (p[k] >= 0x80) m.high |= bit;
        }
        out[b] = m;
    }
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// What the processor and the system offer of the wider instructions, asked
// of the processor here at the first list and not by the compiler's own
// detection, which runs at the start of every program that links it (and
// the processor's answers are slow under a hypervisor).
struct Processor {
    bool popcnt = false;
    bool avx2 = false;
    bool avx512bw = false;
};

Processor processor() {
    static const Processor found = [] {
        Processor p;
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d)) return p;
        p.popcnt = (c & bit_POPCNT) != 0;
        if (!(c & bit_OSXSAVE) || !(c & bit_AVX) || __get_cpuid_max(0, nullptr) < 7) return p;
        unsigned low = 0, high = 0;
        __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        const bool ymm = (low & 0x6) == 0x6;     // the system saves the 256-bit registers
        const bool zmm = (low & 0xe6) == 0xe6;   // and the 512-bit ones with their masks
        __cpuid_count(7, 0, a, b, c, d);
        p.avx2 = ymm && (b & bit_AVX2) != 0;
        p.avx512bw = zmm && (b & bit_AVX512F) != 0 && (b & bit_AVX512BW) != 0;
        return p;
    }();
    return found;
}
#endif

// The widest way this processor has, chosen once.
MaskMaker mask_maker() {
    static const MaskMaker chosen = [] {
#if defined(__x86_64__) && defined(__GNUC__)
        if (processor().avx512bw) return &masks_avx512;
        if (processor().avx2) return &masks_avx2;
        return &masks_sse2;
#else
        return &masks_plain;
#endif
    }();
    return chosen;
}

class RowReader;
using MaskTaker = void (*)(RowReader& reader, const ByteMasks* masks, size_t blocks);
MaskTaker mask_taker();

// Every row line of the list's text from `from` on, once, in one pass as
// the text comes in: its key by the first column into `order`, its fields
// counted for `faults`. A line with no quote has one field more than
// commas, and its first field ends at its first comma; a line with quotes
// is cut by the list's own field rule.
class RowReader {
public:
    RowReader(std::string_view text, size_t from, size_t columns, LazyOrder& order, ListFaults& faults)
        : text_(text), columns_(columns), order_(order), faults_(faults), at_(from), start_(from) {}

    // The text's bytes before `available` are in.
    void feed(size_t available) {
        readable_ = available;
        constexpr size_t batch = 256;
        ByteMasks masks[batch];
        const MaskMaker make = mask_maker();
        const MaskTaker take = mask_taker();
        while (at_ + 64 <= available) {
            const size_t blocks = std::min(batch, (available - at_) / 64);
            make(bytes() + at_, blocks, masks);
            take(*this, masks, blocks);
        }
    }
    // The whole text is in, `size` bytes of it.
    void end(size_t size) {
        text_ = text_.substr(0, size);
        readable_ = size;
        const unsigned char* const p = bytes();
        for (; at_ < size; ++at_) {
            const unsigned char c = p[at_];
            if (c == '\n') {
                line_at_end(at_);
            } else if (c == ',') {
                if (first_comma_ == none) first_comma_ = at_;
                ++commas_;
            } else if (c == '"') {
                quoted_ = true;
            } else if (unshowable_bytes()[c]) {
                faults_.unshowable = true;
            }
        }
        if (start_ < size) line(start_, size);
    }

private:
    friend inline void take_masks(RowReader& reader, const ByteMasks* masks, size_t blocks);
    static constexpr size_t none = std::numeric_limits<size_t>::max();

    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(text_.data()); }
    void line_at_end(size_t end) {
        line(start_, end);
        start_ = end + 1;
        commas_ = 0;
        first_comma_ = none;
        quoted_ = false;
    }
    void line(size_t start, size_t end) {
        const unsigned char* const p = bytes();
        if (end > start && p[end - 1] == '\r') --end;
        size_t fields = 0;
        std::string_view first;
        if (quoted_) {
            FieldCursor cursor(text_.substr(start, end - start));
            for (std::string_view field; cursor.next(field); ++fields)
                if (fields == 0) first = archives::trim_view(field);
            if (cursor.open_quote() && !faults_.open_quote) faults_.open_quote = row_;
        } else {
            // Blanks on either side are no part of it.
            fields = commas_ + 1;
            size_t from = start, stop = std::min(first_comma_, end);
            while (from < stop && p[from] == ' ') ++from;
            while (stop > from && p[stop - 1] == ' ') --stop;
            first = text_.substr(from, stop - from);
        }
        if (fields != columns_ && !(faults_.bad_count++)) faults_.first_bad = row_;
        Key& key = order_.keys.emplace_back();
        key.line = start;
        if (columns_ == 0) {
            set_key_text(key, {});
        } else if (columns_ == 1) {
            key_text(first, buffer_);
            set_key_text(key, buffer_);
        } else {
            set_key_text(key, first, text_.data() + readable_);  // not past what is in
        }
        ++row_;
    }

    std::string_view text_;
    size_t columns_;
    LazyOrder& order_;
    ListFaults& faults_;
    size_t at_, start_;         // the next byte to look at; where its line begins
    size_t readable_ = 0;       // the bytes in so far
    size_t commas_ = 0, first_comma_ = none;  // of the line so far
    bool quoted_ = false;
    size_t row_ = 0;
    std::string buffer_;
};

// The lines the masks of `blocks` blocks from the reader's place end; made
// also for processors that count bits in one instruction (mask_taker).
__attribute__((always_inline)) inline void take_masks(RowReader& r, const ByteMasks* masks, size_t blocks) {
    const unsigned char* const p = r.bytes();
    const std::array<bool, 256>& bad = unshowable_bytes();
    for (size_t b = 0; b < blocks; ++b, r.at_ += 64) {
        ByteMasks m = masks[b];
        for (; m.high && !r.faults_.unshowable; m.high &= m.high - 1)
            r.faults_.unshowable = bad[p[r.at_ + static_cast<size_t>(std::countr_zero(m.high))]];
        for (; m.ends; m.ends &= m.ends - 1) {
            const int bit = std::countr_zero(m.ends);
            const std::uint64_t before = (std::uint64_t{1} << bit) - 1;
            if (const std::uint64_t c = m.commas & before) {
                r.commas_ += static_cast<size_t>(std::popcount(c));
                if (r.first_comma_ == RowReader::none) r.first_comma_ = r.at_ + static_cast<size_t>(std::countr_zero(c));
            }
            r.quoted_ = r.quoted_ || (m.quotes & before) != 0;
            r.line_at_end(r.at_ + static_cast<size_t>(bit));
            const std::uint64_t after = ~(before | (std::uint64_t{1} << bit));
            m.commas &= after;
            m.quotes &= after;
        }
        if (m.commas) {
            r.commas_ += static_cast<size_t>(std::popcount(m.commas));
            if (r.first_comma_ == RowReader::none) r.first_comma_ = r.at_ + static_cast<size_t>(std::countr_zero(m.commas));
        }
        r.quoted_ = r.quoted_ || m.quotes != 0;
    }
}

void take_masks_plain(RowReader& r, const ByteMasks* masks, size_t blocks) { take_masks(r, masks, blocks); }

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("popcnt"))) void take_masks_popcnt(RowReader& r, const ByteMasks* masks, size_t blocks) {
    take_masks(r, masks, blocks);
}
#endif

MaskTaker mask_taker() {
    static const MaskTaker chosen = [] {
#if defined(__x86_64__) && defined(__GNUC__)
        if (processor().popcnt) return &take_masks_popcnt;
#endif
        return &take_masks_plain;
    }();
    return chosen;
}

// Where the rows of a list's text begin, past its header line and its
// format line when there is one; none while the text in (`complete`: all
// of it) does not tell yet.
std::optional<size_t> rows_start(std::string_view text, bool complete, size_t* header_lines = nullptr) {
    const size_t first_end = text.find('\n');
    if (first_end == std::string_view::npos || first_end + 1 == text.size()) {
        if (!complete) return std::nullopt;
        if (header_lines) *header_lines = 1;
        return text.size();
    }
    const size_t second = first_end + 1;
    if (text[second] != '~') {
        if (header_lines) *header_lines = 1;
        return second;
    }
    const size_t second_end = text.find('\n', second);
    if (second_end == std::string_view::npos && !complete) return std::nullopt;
    if (header_lines) *header_lines = 2;
    return second_end == std::string_view::npos ? text.size() : second_end + 1;
}

// Work on a text a second thread does as the text comes in: `work(n)` each
// time more of it is in, n its bytes in so far, in order, never two at once.
class BesideReading {
public:
    explicit BesideReading(std::function<void(size_t)> work) : work_(std::move(work)), thread_([this] { run(); }) {}
    ~BesideReading() { stop(); }
    BesideReading(const BesideReading&) = delete;
    BesideReading& operator=(const BesideReading&) = delete;

    void available(size_t bytes) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            available_ = bytes;
        }
        wake_.notify_one();
    }
    // Waits until the work has caught up with all that was made available;
    // throws what the work threw.
    void finish() {
        stop();
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    }

private:
    void stop() {
        if (!thread_.joinable()) return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void run() {
        try {
            size_t done = 0;
            for (;;) {
                size_t bytes;
                bool stopping;
                {
                    std::unique_lock<std::mutex> lock(mutex_);
                    wake_.wait(lock, [&] { return available_ != done || stopping_; });
                    bytes = available_;
                    stopping = stopping_;
                }
                if (bytes != done) {
                    work_(bytes);
                    done = bytes;
                } else if (stopping) {
                    return;
                }
            }
        } catch (...) {
            error_ = std::current_exception();  // read by finish after the join
        }
    }

    std::function<void(size_t)> work_;
    std::mutex mutex_;
    std::condition_variable wake_;
    size_t available_ = 0;
    bool stopping_ = false;
    std::exception_ptr error_;
    std::thread thread_;  // last: it starts once the rest is made
};

int colour_of(int r, int g, int b) { return dialog::nearest_colour({r, g, b}); }

}  // namespace

RerazArgs parse_reraz_args(const std::vector<std::string>& args) {
    RerazArgs a;
    auto arg = [&](size_t i) { return i < args.size() ? archives::trim(args[i]) : std::string(); };
    if (!arg(0).empty()) a.list_file = arg(0);
    if (!arg(1).empty()) a.title = arg(1);
    a.suffix = arg(2);
    return a;
}

std::string result_file_name(std::string_view suffix) {
    const std::string s = archives::trim(suffix);
    if (s.empty() || archives::read_number(s) == 0) return "SELEZ";
    return "SELEZ" + s;
}

// The rows the list shows, given to it a cell at a time: every row of the
// text by the first column (kept while the text is the same, for the
// short searches that show them all again), or those of the last search or
// header click.
struct Reraz::Rows : dialog::ListView::Source {
    std::string_view text;
    size_t columns = 0;
    LazyOrder all;              // every row, by the first column
    LazyOrder narrowed;         // those of a search, or as a header click sorted them
    bool all_read = false;      // `all` and `faults` are of this text
    ListFaults faults;
    std::optional<RowReader> reader;  // while every row is read
    LazyOrder* shown = &all;

    size_t row_count() const override { return shown->size(); }

    std::string_view cell(size_t row, size_t column) const override {
        // A line is cut once for the cells of its row drawn one after another.
        if (row != cut_row_) {
            cut_row_ = row;
            cut_.clear();
            FieldCursor cursor(line_at(text, shown->at(row).line));
            for (std::string_view field; cut_.size() < columns && cursor.next(field);) cut_.push_back(field);
        }
        if (column >= cut_.size()) return {};
        if (column + 1 < columns) return archives::trim_view(cut_[column]);
        // The key's text is made; it stays while the rows do.
        auto [made, fresh] = key_texts_.try_emplace(row);
        if (fresh) key_text(cut_[column], made->second);
        return made->second;
    }

    // The text was read again (or is gone): nothing of the old one is used.
    void text_changed(std::string_view new_text) {
        text = new_text;
        all_read = false;
        reader.reset();
        all.begin({});
        narrowed.begin({});
        shown = &all;
        rows_changed();
    }
    // Every row of the text from `from`, read once for this text: as the
    // text is read (start_rows or rows_so_far, then rows_end), or here.
    void show_all(size_t from) {
        if (!all_read) {
            start_rows(from);
            rows_end(text.size());
        }
        shown = &all;
        rows_changed();
    }
    void start_rows(size_t from) {
        all.begin({text, 0, columns, true});
        faults = {};
        reader.emplace(text, from, columns, all, faults);
    }
    // The text's bytes before `available` are in.
    void rows_so_far(size_t available) {
        if (!reader)
            if (const std::optional<size_t> from = rows_start(text.substr(0, available), false)) start_rows(*from);
        if (reader) reader->feed(available);
    }
    // The whole text is in, `size` bytes of it.
    void rows_end(size_t size) {
        if (!reader) start_rows(*rows_start(text.substr(0, size), true));
        reader->end(size);
        reader.reset();
        text = text.substr(0, size);
        all.start();
        all_read = true;
    }
    // The lines holding the search text, by the first column.
    void show_found(size_t from, std::string_view search) {
        narrowed.begin({text, 0, columns, true});
        std::string buffer;
        matching_lines(text.substr(from), search, [&](size_t start, size_t end) {
            Key& key = narrowed.keys.emplace_back();
            key.line = from + start;
            set_key_text(key, cell_text(text.substr(from + start, end - start), 0, columns, buffer));
        });
        narrowed.start();
        shown = &narrowed;
        rows_changed();
    }
    // The rows shown, sorted again by a column, at once: equal texts keep
    // the order they are shown in.
    void sort_shown(size_t column, bool ascending) {
        LazyOrder& from = *shown;
        from.finish();
        // Sorting the narrowed rows again, the new order is made beside the
        // old one, which then goes with its memory.
        LazyOrder made;
        LazyOrder& to = shown == &narrowed ? made : narrowed;
        to.begin({text, column, columns, ascending});
        to.keys.resize(from.size());
        std::string buffer;
        // The lines lie all over the text in the order shown: each is asked
        // of the memory well before it is cut.
        constexpr size_t ahead = 32;
        for (size_t i = 0; i < from.size(); ++i) {
            if (i + ahead < from.size()) __builtin_prefetch(text.data() + from.keys[i + ahead].line);
            Key& key = to.keys[i];
            key.line = from.keys[i].line;
            set_key_text(key, cell_text(line_at(text, key.line), column, columns, buffer));
        }
        to.start_stable();
        if (&to == &made) narrowed = std::move(made);
        shown = &narrowed;
        rows_changed();
    }
    void rows_changed() {
        cut_row_ = std::numeric_limits<size_t>::max();
        key_texts_.clear();
    }

private:
    mutable size_t cut_row_ = std::numeric_limits<size_t>::max();
    mutable std::vector<std::string_view> cut_;
    mutable std::unordered_map<size_t, std::string> key_texts_;  // of the last column, by row shown
};

Reraz::Layout Reraz::read_layout(const fs::path& path) {
    Layout layout;
    std::string head;
    if (!read_head_lines(path, 2, head)) return layout;
    const std::vector<std::string_view> lines = split_lines(head);
    if (lines.empty()) return layout;
    for (const std::string_view name : split_fields(lines[0]))
        layout.columns.push_back({std::string(name), static_cast<int>(name.size()), Align::Left});
    layout.formats.resize(layout.columns.size());
    for (size_t j = 0; j < layout.columns.size(); ++j) layout.formats[j].width = layout.columns[j].width;
    if (lines.size() > 1 && lines[1].starts_with('~')) {
        layout.formats = parse_format_line(lines[1], layout.columns.size());
        for (size_t j = 0; j < layout.columns.size(); ++j) {
            layout.columns[j].width = layout.formats[j].width;
            layout.columns[j].align = layout.formats[j].align;
        }
    }
    return layout;
}

int Reraz::client_cols() const {
    // Widths of up to 99999 each: summed wide, the window is cut to the
    // screen anyway.
    long long sum = 0;
    for (const auto& c : layout_.columns) sum += c.span();
    // The search box stays whole however narrow the list.
    return static_cast<int>(std::clamp(sum + 2, 44LL, 1'000'000LL));
}

Reraz::Reraz(RerazArgs args, int screen_rows, int screen_cols)
    : args_(std::move(args)),
      list_path_(paths::resolve(args_.list_file)),
      result_path_(result_file_name(args_.suffix)),
      layout_(read_layout(list_path_)),
      rows_(std::make_unique<Rows>()),
      window_(args_.title, screen_rows - 4, client_cols()) {
    ascending_flags_.assign(std::max<size_t>(1, layout_.columns.size()), false);
    ascending_flags_[0] = true;
    rows_->columns = layout_.columns.size();

    window_.place(screen_rows, screen_cols);
    const int rows = window_.client_rows(), cols = window_.client_cols();
    window_.add<dialog::Label>(dialog::from_pixels(10, 12, 50, 20), "Reraz");
    search_ = &window_.add<dialog::EditBox>(dialog::from_pixels(55, 7, 300, 30));
    list_ = &window_.add<dialog::ListView>(dialog::Rect{40 / 16, 0, std::max(1, rows - 63 / 16), cols});
    status_ = &window_.add<dialog::StatusBar>(dialog::Rect{rows - 1, 0, 1, cols}, std::string(kRerazHint));
    window_.focus(*list_);

    list_->set_columns(layout_.columns);
    list_->set_source(rows_.get());
    list_->look = [this](size_t row, size_t column) { return look(row, column); };
    list_->to_screen = [](std::string_view text) { return dialog::cp1252_to_cp437(text); };
    list_->on_header_click = [this](size_t column) { header_click(column); };
    list_->on_activate = [this](std::optional<size_t> row) { choose(row); };
    search_->on_change = [this](const std::string& text) { fill(text); };

    // An old answer must never be read as this run's.
    if (!std::ofstream(result_path_, std::ios::binary | std::ios::trunc))
        problems_.push_back("Impossibile creare il file " + result_path_.string());
    fill("");
}

Reraz::~Reraz() = default;

void Reraz::fill(std::string_view typed) {
    const bool all = typed.size() <= 2;
    const std::optional<FileStamp> shown = text_stamp_;
    const bool readable = read_list(all);
    // Every row of the file is shown already, in the first column's order,
    // and the file is as it was: a short search shows those rows again, so
    // they are kept as they are (status and all).
    if (all && all_rows_shown_ && readable && shown && text_stamp_ == shown) return;
    all_rows_shown_ = false;
    std::string search;
    if (!all)
        for (const char c : dialog::cp437_to_cp1252(typed))
            search += static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]);

    std::vector<std::string> found;
    if (!readable) {
        found.push_back("Lista non trovata: " + args_.list_file);
        text_.clear();
        rows_->text_changed(text_);
    }
    if (text_.empty() && found.empty()) found.push_back("Lista vuota: " + args_.list_file);
    // The header line, then the format line when there is one.
    const std::string_view text(text_);
    size_t header_lines = 1;
    rows_from_ = *rows_start(text, true, &header_lines);

    if (all) rows_->show_all(rows_from_);
    else rows_->show_found(rows_from_, search);
    list_->rows_changed();
    // The first row shown stands selected, so that Enter alone chooses it.
    list_->select(0);

    // What the file got wrong is told once, from the fill that shows every
    // row; a narrowed list keeps that message.
    if (all) {
        const ListFaults& faults = rows_->faults;
        if (faults.bad_count)
            found.push_back(std::to_string(faults.bad_count) +
                            " righe con un numero di campi diverso dall'intestazione (la prima: riga " +
                            std::to_string(faults.first_bad + header_lines + 1) + ")");
        if (faults.open_quote)
            found.push_back("Virgolette non chiuse alla riga " + std::to_string(*faults.open_quote + header_lines + 1));
        if (faults.unshowable || has_unshowable(text.substr(0, rows_from_)))
            found.push_back("Caratteri non visualizzabili mostrati come ?");
        found.insert(found.begin(), problems_.begin(), problems_.end());
        std::string message;
        for (const std::string& f : found) message += (message.empty() ? "" : "; ") + f;
        status_->set_text(message.empty() ? std::string(kRerazHint) : dialog::cp1252_to_cp437(message));
        all_rows_shown_ = readable;
    }
}

// Reads the list file into text_ unless it is the one already read: the
// same file, of the same size, neither written nor changed since. With
// `all`, every row is read as its part of the file comes in, while it is
// still in the processor's cache.
bool Reraz::read_list(bool all) {
    struct stat st {};
    if (::stat(list_path_.c_str(), &st) != 0) {
        text_stamp_.reset();
        return false;
    }
    // Taken before the read: a write during it is seen at the next fill.
    const FileStamp stamp{static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino),
                          static_cast<std::intmax_t>(st.st_size), static_cast<std::intmax_t>(st.st_mtim.tv_sec),
                          static_cast<std::intmax_t>(st.st_mtim.tv_nsec), static_cast<std::intmax_t>(st.st_ctim.tv_sec),
                          static_cast<std::intmax_t>(st.st_ctim.tv_nsec)};
    if (text_stamp_ && *text_stamp_ == stamp) return true;
    text_stamp_.reset();
    rows_->text_changed({});
    // A regular file only: a folder opens as a stream of unbounded size.
    const int fd = ::open(list_path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened {};
    bool ok = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    if (ok) text_.resize(static_cast<size_t>(opened.st_size));
    rows_->text_changed(text_);
    // A list of many megabytes is gone through by a second thread a step
    // behind the reading, so that the copy from the file and the pass over
    // the rows take their time together.
    constexpr size_t step = 256 << 10;
    std::optional<BesideReading> beside;
    if (ok && all && text_.size() >= (8u << 20)) beside.emplace([this](size_t available) { rows_->rows_so_far(available); });
    size_t done = 0;
    while (ok && done < text_.size()) {
        const ssize_t n = ::read(fd, text_.data() + done, std::min(step, text_.size() - done));
        if (n > 0) {
            done += static_cast<size_t>(n);
            if (beside) beside->available(done);
            else if (all) rows_->rows_so_far(done);
        } else if (n == 0) {
            break;  // shorter than it was a moment ago
        } else if (errno != EINTR) {
            ok = false;
        }
    }
    ::close(fd);
    if (beside) beside->finish();  // the pass caught up (what it threw, thrown here)
    if (!ok) {
        rows_->text_changed({});
        return false;
    }
    text_.resize(done);
    if (all) rows_->rows_end(done);
    text_stamp_ = stamp;
    return true;
}

void Reraz::header_click(size_t column) {
    if (column >= ascending_flags_.size()) return;
    const bool ascending = !ascending_flags_[column];
    ascending_flags_[column] = ascending;
    rows_->sort_shown(column, ascending);
    list_->rows_changed();
    list_->select(0);
    all_rows_shown_ = false;  // in another order now
}

void Reraz::choose(std::optional<size_t> row) {
    // Nothing selected: nothing chosen, and the result file stays empty.
    if (row && *row < list_->row_count() && !layout_.columns.empty()) {
        const std::string key = archives::trim(list_->row(*row).back());
        const double position = std::nearbyint(archives::read_number(key));
        // Every row line, shown or not, is the stored row of its place.
        std::string stored;
        if (position >= 1 && position < 1e18) {
            const std::string_view rows = std::string_view(text_).substr(rows_from_);
            const auto wanted = static_cast<size_t>(position);
            size_t place = 1;
            for (size_t start = 0; start < rows.size(); start = next_line(rows, start), ++place)
                if (place == wanted) {
                    stored = without_commas(line_at(rows, start));
                    break;
                }
        }
        std::ofstream out(result_path_, std::ios::binary | std::ios::trunc);
        out << key << "\r\n" << stored << "\r\n";
        out.close();
        if (!out) {
            status_->set_text("Impossibile scrivere il file " + result_path_.string());
            return;
        }
    }
    window_.end(dialog::Result::Ok);
}

Look Reraz::look(size_t row, size_t column) const {
    static const int light_cyan = colour_of(224, 255, 255), white = colour_of(255, 255, 255);
    Look l;
    l.foreground = colour_of(0, 0, 0);
    l.background = row % 2 == 0 ? light_cyan : white;
    if (column < layout_.formats.size()) {
        const ColumnFormat& f = layout_.formats[column];
        switch (f.colour) {
            case 'G': l.background = colour_of(255, 255, 0); break;
            case 'g': l.background = colour_of(255, 255, 224); break;
            case 'R': l.background = colour_of(255, 0, 0); l.foreground = white; break;
            case 'r': l.background = colour_of(255, 160, 122); break;
            case 'C': l.background = colour_of(0, 255, 255); break;
            case 'c': l.background = colour_of(127, 255, 212); break;
            default: break;
        }
        l.bold = f.style == 'B';
        l.italic = f.style == 'I';
    }
    return l;
}

dialog::Result Reraz::run(console::Console& console) {
    console.set_title(args_.title);
    return window_.run(console);
}

}  // namespace qira::tools
