/*
 * Converts between UTF-8 bytes and code points, one at a time and without state. The decoder tells
 * a sequence cut short from a malformed one, so input arriving in pieces can wait for its
 * remaining bytes.
 */
#include "platform/console/utf8.h"

#include <cstddef>

namespace qira::console {

int utf8_decode(std::string_view s, char32_t& cp) {
    if (s.empty()) return 0;
    const auto lead = static_cast<unsigned char>(s[0]);
    int len;
    char32_t min;
    if (lead < 0x80) { cp = lead; return 1; }
    if ((lead & 0xE0) == 0xC0) { len = 2; cp = lead & 0x1F; min = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { len = 3; cp = lead & 0x0F; min = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { len = 4; cp = lead & 0x07; min = 0x10000; }
    else return -1;
    // Bytes present are checked before the end is reported: E2 alone gives 0, E2 28 gives -1. By
    // then cp holds a partial value, so it counts only when the result is positive.
    for (int i = 1; i < len; ++i) {
        if (static_cast<size_t>(i) >= s.size()) return 0;
        const auto b = static_cast<unsigned char>(s[static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (b & 0x3F);
    }
    // min refuses overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return -1;
    return len;
}

void utf8_append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E0 becomes C3 A0: 0xC0 | 3, then 0x80 | 0x20.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace qira::console
