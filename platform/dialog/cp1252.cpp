/*
 * Converts between code page 1252, Unicode, UTF-8 and code page 437. The string functions rest on
 * the two functions for one character, so Unicode is the step between both code pages.
 */
#include "platform/dialog/cp1252.h"

#include "platform/console/console.h"
#include "platform/console/utf8.h"

namespace qira::dialog {

namespace {

// Indexed by byte minus 80 hex. Just 80 to 9F need a table: elsewhere the byte and the Unicode
// number are equal.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t cp1252_to_unicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

std::uint8_t unicode_to_cp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<std::uint8_t>(cp);
    // A hit at index 0 (20AC) gives byte 80, one at index 31 (0178) gives 9F.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
    return '?';
}

std::string cp1252_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) console::utf8_append(out, cp1252_to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::string cp1252_to_cp437(std::string_view bytes) {
    std::string out(bytes);
    // One byte becomes one byte, so the text is changed in place and keeps its length.
    for (char& c : out)
        if (static_cast<std::uint8_t>(c) >= 0x80)
            c = static_cast<char>(console::unicode_to_cp437(cp1252_to_unicode(static_cast<std::uint8_t>(c))));
    return out;
}

std::string cp437_to_cp1252(std::string_view bytes) {
    const std::u32string_view table = console::cp437_table();
    std::string out(bytes);
    for (char& c : out)
        if (static_cast<std::uint8_t>(c) >= 0x80)
            c = static_cast<char>(unicode_to_cp1252(table[static_cast<std::uint8_t>(c)]));
    return out;
}

}  // namespace qira::dialog
