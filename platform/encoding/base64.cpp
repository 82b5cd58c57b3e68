/*
 * Encodes bytes as Base64, writing straight into the newly grown end of the caller's string; the
 * variant that returns a string wraps the appending one.
 */
#include "platform/encoding/base64.h"

namespace qira::encoding {

void append_base64(std::string& out, std::string_view bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const size_t start = out.size();
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    char* to = out.data() + start;
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    for (; left >= 3; left -= 3, from += 3, to += 4) {
        const unsigned v = unsigned{from[0]} << 16 | unsigned{from[1]} << 8 | from[2];
        to[0] = digits[v >> 18];
        to[1] = digits[(v >> 12) & 63];
        to[2] = digits[(v >> 6) & 63];
        to[3] = digits[v & 63];
    }
    // One byte left fills two digits and two bytes fill three, with zeros for the missing low
    // bits.
    if (left > 0) {
        const unsigned v = unsigned{from[0]} << 16 | (left == 2 ? unsigned{from[1]} << 8 : 0u);
        to[0] = digits[v >> 18];
        to[1] = digits[(v >> 12) & 63];
        to[2] = left == 2 ? digits[(v >> 6) & 63] : '=';
        to[3] = '=';
    }
}

std::string base64(std::string_view bytes) {
    std::string out;
    append_base64(out, bytes);
    return out;
}

}  // namespace qira::encoding
