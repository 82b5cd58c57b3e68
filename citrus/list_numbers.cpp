#include "citrus/list_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "framework/numbers.h"

namespace qira::citrus {

namespace {

constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};

// n / 10^e rounded with halves away from zero, for n up to 10^7: a
// division by a constant for each e, which the compiler makes a multiply.
template <unsigned e>
std::uint32_t shift_down(std::uint32_t n) {
    constexpr std::uint32_t unit = [] {
        std::uint32_t u = 1;
        for (unsigned i = 0; i < e; ++i) u *= 10;
        return u;
    }();
    return n / unit + (n % unit >= unit / 2 ? 1 : 0);
}

std::uint32_t round_at(std::uint32_t n, unsigned e) {
    switch (e) {
        case 0: return n;
        case 1: return shift_down<1>(n);
        case 2: return shift_down<2>(n);
        case 3: return shift_down<3>(n);
        case 4: return shift_down<4>(n);
        case 5: return shift_down<5>(n);
        case 6: return shift_down<6>(n);
        case 7: return shift_down<7>(n);
        default: return 0;  // n <= 10^7 is below half of 10^8
    }
}

// The text of a value inside the bounds below, written at p; the end.
template <unsigned decimals>
char* put_with(char* p, const ListMask& mask, float value) {
    constexpr std::uint64_t one = [] {
        std::uint64_t u = 1;
        for (unsigned i = 0; i < decimals; ++i) u *= 10;
        return u;
    }();
    const double magnitude = std::fabs(static_cast<double>(value));
    // q: the value shown, in units of the last decimal. format_mask keeps 7
    // significant digits (correctly rounded, halves to even), then rounds
    // those at the decimals shown with halves away from zero.
    std::uint64_t q = 0;
    if (magnitude == std::floor(magnitude)) {
        // Whole kilograms, mostly: their own digits, nothing to round.
        q = static_cast<std::uint64_t>(magnitude) * one;
    } else {
        unsigned j = 0;
        double scaled = magnitude;
        while (scaled < 1e6 && j < 11) scaled = magnitude * kScale[++j];
        // To the nearest whole number, halves to even (the default rounding
        // mode): exact below 2^52.
        const auto seven = static_cast<std::uint32_t>((scaled + 0x1p52) - 0x1p52);  // the value is seven * 10^-j
        if (j > decimals)
            q = round_at(seven, j - decimals);
        else
            q = static_cast<std::uint64_t>(seven) * static_cast<std::uint64_t>(kScale[decimals - j]);
    }
    const std::uint64_t whole = q / one;
    const bool negative = value < 0 && q != 0;
    char digits[24];
    size_t whole_digits = 0;
    if (whole > 0)
        whole_digits = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, whole).ptr - digits);
    const size_t commas = mask.grouping && whole_digits > 0 ? (whole_digits - 1) / 3 : 0;
    const size_t sign = negative ? 1 : 0;
    size_t body = whole_digits + commas;
    const bool zero = body == 0 && sign + 1 <= mask.positions;  // a whole part of 0 shows as "0"
    if (zero) body = 1;
    const size_t width = sign + body;
    if (width > mask.positions) {
        *p++ = '%';
    } else {
        for (size_t i = width; i < mask.positions; ++i) *p++ = ' ';
    }
    if (negative) *p++ = '-';
    if (zero) *p++ = '0';
    for (size_t i = 0; i < whole_digits; ++i) {
        if (commas && i > 0 && (whole_digits - i) % 3 == 0) *p++ = ',';
        *p++ = digits[i];
    }
    if constexpr (decimals > 0) {
        *p++ = '.';
        std::uint64_t fraction = q % one;
        for (unsigned i = decimals; i > 0; --i) {
            p[i - 1] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        p += decimals;
    }
    return p;
}

}  // namespace

void ListLine::put_masked(const ListMask& mask, float value) {
    const double magnitude = std::fabs(static_cast<double>(value));
    // A float times 10^j (j up to 11) is exact in a double: 24 bits of the
    // float and at most 26 of 5^j. Values outside these bounds (and masks
    // of other decimals) are rare enough to go the general way.
    const bool general = !(magnitude < 1e7) || (magnitude != 0 && magnitude < 1e-4) ||
                         (mask.decimals != 0 && mask.decimals != 2 && mask.decimals != 5);
    if (general) {
        put(framework::format_mask(mask.text, value));
        return;
    }
    room(mask.positions + 24);  // blanks or "%", sign, 8 digits, 2 commas, point, 5 decimals
    char* p = bytes_ + size_;
    if (mask.decimals == 0)
        p = put_with<0>(p, mask, value);
    else if (mask.decimals == 2)
        p = put_with<2>(p, mask, value);
    else
        p = put_with<5>(p, mask, value);
    size_ = static_cast<size_t>(p - bytes_);
}

void ListLine::put_code(long code, size_t width) {
    char digits[24];
    const size_t n = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, code).ptr - digits);
    if (n < width) put_blanks(width - n);
    put(std::string_view(digits, n));
}

}  // namespace qira::citrus
