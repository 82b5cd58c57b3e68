// Code page 437, the character set of the console programs' screens and
// files, to and from Unicode. Only the terminal edge and tests convert.
#include "platform/console/console.h"
#include "platform/console/utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qira::console {

namespace {

// The console shows bytes 1-31 and 127 as glyphs, not as control codes, and
// NUL (which data files return beyond their end) as a blank.
constexpr char32_t kTable[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Code points above ASCII sorted for the reverse look-up.
using Reverse = std::array<std::pair<char32_t, std::uint8_t>, 256>;

const Reverse& reverse_table() {
    static const Reverse table = [] {
        Reverse r{};
        for (int b = 0; b < 256; ++b) r[b] = {kTable[b], static_cast<std::uint8_t>(b)};
        // A code point shown by two bytes (the blank) maps back to the lower
        // byte after NUL: stable sort keeps byte order, and NUL is skipped
        // because ASCII is handled before the table is searched.
        std::stable_sort(r.begin(), r.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return r;
    }();
    return table;
}

}  // namespace

std::u32string_view cp437_table() { return {kTable, 256}; }

namespace {

// Every byte's UTF-8, worked out when the program is built: its length,
// then up to three bytes (the table holds no code point above U+FFFF).
struct Utf8Of {
    unsigned char length;
    char bytes[3];
};

constexpr std::array<Utf8Of, 256> utf8_of_bytes() {
    std::array<Utf8Of, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = kTable[b];
        Utf8Of& u = t[static_cast<size_t>(b)];
        if (cp < 0x80) {
            u = {1, {static_cast<char>(cp), 0, 0}};
        } else if (cp < 0x800) {
            u = {2, {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}};
        } else {
            u = {3,
                 {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))}};
        }
    }
    return t;
}

constexpr std::array<Utf8Of, 256> kUtf8Of = utf8_of_bytes();
static_assert(std::all_of(std::begin(kTable), std::end(kTable), [](char32_t cp) { return cp < 0x10000; }));

}  // namespace

void append_cp437_as_utf8(std::string& out, unsigned char byte) {
    const Utf8Of& u = kUtf8Of[byte];
    out.append(u.bytes, u.length);
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) append_cp437_as_utf8(out, static_cast<unsigned char>(c));
    return out;
}

namespace {

// The plain stand-in of a frame, shading or dot character, 0 for any other.
char plain_of(unsigned char byte) {
    switch (byte) {
        case 0xC4: return '-';
        case 0xCD: return '=';
        case 0xB3:
        case 0xBA: return '|';
        case 0xB0:
        case 0xB1:
        case 0xB2:
        case 0xDB:
        case 0xDC:
        case 0xDD:
        case 0xDE:
        case 0xDF: return '#';
        case 0xF9:
        case 0xFA: return '.';
        default: return byte >= 0xB4 && byte <= 0xDA ? '+' : 0;
    }
}

}  // namespace

std::string cp437_text_to_utf8(std::string_view bytes, bool plain_boxes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += c;
        } else if (const char plain = plain_boxes ? plain_of(byte) : 0) {
            out += plain;
        } else {
            append_cp437_as_utf8(out, byte);
        }
    }
    return out;
}

std::uint8_t unicode_to_cp437(char32_t cp) {
    if (cp < 0x80) return static_cast<std::uint8_t>(cp);
    const Reverse& r = reverse_table();
    auto it = std::lower_bound(r.begin(), r.end(), cp,
                               [](const auto& e, char32_t v) { return e.first < v; });
    return it != r.end() && it->first == cp ? it->second : '?';
}

std::string utf8_to_cp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        if (static_cast<unsigned char>(utf8.front()) < 0x80) {  // ASCII is itself in code page 437
            out += utf8.front();
            utf8.remove_prefix(1);
            continue;
        }
        char32_t cp = 0;
        int n = utf8_decode(utf8, cp);
        if (n <= 0) {
            // A broken or cut sequence: one '?' for its first byte.
            out += '?';
            n = 1;
        } else {
            out += static_cast<char>(unicode_to_cp437(cp));
        }
        utf8.remove_prefix(static_cast<size_t>(n));
    }
    return out;
}

}  // namespace qira::console
