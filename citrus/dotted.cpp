/*
 * Converts surfaces and six-character texts to and from their dotted form, with no state kept
 * between calls.
 */
#include "citrus/dotted.h"

#include <cmath>
#include <cstdio>

namespace qira::citrus {

std::string DATPUN(std::string_view text) {
    // The test on `from` keeps substr from throwing on a short text: "123" gives "12.3.".
    const auto part = [&](size_t from) { return from < text.size() ? std::string(text.substr(from, 2)) : std::string(); };
    return part(0) + "." + part(2) + "." + part(4);
}

std::string SUPPUN(double square_metres) {
    // Written as !(x > 0) so that NaN is caught too.
    if (!(square_metres > 0) || !std::isfinite(square_metres)) square_metres = 0;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::floor(square_metres));
    std::string text(digits);
    // 12345 becomes "012345", then "01.23.45"; 1234567 gives "123.45.67".
    if (text.size() < 6) text.insert(0, 6 - text.size(), '0');
    if (text.size() == 6) return text.substr(0, 2) + "." + text.substr(2, 2) + "." + text.substr(4, 2);
    if (text.size() == 7) return text.substr(0, 3) + "." + text.substr(3, 2) + "." + text.substr(5, 2);
    return text;
}

double square_metres(std::string_view surface) {
    double value = 0;
    bool any = false;
    for (char c : surface) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else if (c != '.' && c != ' ' && any) {
            // Once a digit has been read, any character but a point or blank ends the number:
            // "01.20 x5" gives 120.
            break;
        }
    }
    return value;
}

}  // namespace qira::citrus
