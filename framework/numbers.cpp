#include "framework/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "archives/numtext.h"

namespace qira::framework {

namespace {

// The number field of a mask: [begin, end) in the mask text.
struct MaskField {
    size_t begin = std::string_view::npos;
    size_t end = 0;
    char fill = ' ';
    size_t positions = 0;  // before the decimal point, fill marker included
    bool grouping = false;
    bool point = false;
    int decimals = 0;
};

MaskField find_field(std::string_view mask) {
    MaskField field;
    const size_t n = mask.size();
    auto at = [&](size_t i) { return i < n ? mask[i] : '\0'; };
    for (size_t i = 0; i < n; ++i) {
        if (mask[i] == '*' && i + 2 < n && mask[i + 2] == '#') {
            field.begin = i;
            field.fill = mask[i + 1];
            field.positions = 2;
            break;
        }
        if (mask[i] == '#' || (mask[i] == '.' && at(i + 1) == '#')) {
            field.begin = i;
            break;
        }
    }
    if (field.begin == std::string_view::npos) return field;
    size_t j = field.begin + field.positions;
    while (at(j) == '#' || (at(j) == ',' && at(j + 1) == '#')) {
        if (mask[j] == ',') field.grouping = true;
        ++field.positions;
        ++j;
    }
    if (at(j) == '.' && at(j + 1) == '#') {
        field.point = true;
        ++j;
        while (at(j) == '#') {
            ++field.decimals;
            ++j;
        }
    }
    field.end = j;
    return field;
}

// |value| to `significant` digits, then rounded at `decimals` places with a
// half rounding away from zero, done on the decimal digits. The digits go
// into `digits` (down to the last decimal, without leading zeros beyond
// those the decimals need); returns whether the value shows as negative.
// Lists format thousands of numbers, so nothing here allocates.
struct Decimal {
    bool negative = false;
    char digits[400];
    size_t count = 0;  // digits held; the last `decimals` are the fraction
    size_t integer_begin = 0;  // first digit of the whole part kept (leading zeros skipped)
};

void to_decimal(double value, int significant, int decimals, Decimal& out) {
    out.negative = value < 0;
    out.count = 0;
    const double magnitude = std::fabs(value);
    static constexpr double kWhole[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const size_t d = static_cast<size_t>(decimals);
    char* digits = out.digits;
    const size_t room = sizeof out.digits;
    if (value != 0 && significant <= 15 && magnitude < kWhole[significant] && magnitude == std::floor(magnitude)) {
        // A whole number with no more digits than are kept (stocks, counts):
        // its own digits, with nothing to round.
        const auto written = std::to_chars(digits, digits + 24, static_cast<unsigned long long>(magnitude));
        out.count = static_cast<size_t>(written.ptr - digits);
        for (size_t i = 0; i < d && out.count < room; ++i) digits[out.count++] = '0';
    } else if (value != 0) {
        // The exact decimal expansion correctly rounded, as printf's %e gives
        // it, without printf's cost.
        char buf[64];
        const auto written =
            std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, significant - 1);
        char mantissa[64];
        size_t m = 0;
        const char* p = buf;
        for (; p < written.ptr && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') mantissa[m++] = *p;
        long exponent = 0;
        if (p < written.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, exponent);
        const long keep = exponent + 1 + decimals;  // digits down to the last decimal
        if (keep >= 0) {
            const size_t k = std::min(static_cast<size_t>(keep), room - 1);
            if (k >= m) {
                std::memcpy(digits, mantissa, m);
                std::memset(digits + m, '0', k - m);
                out.count = k;
            } else {
                std::memcpy(digits, mantissa, k);
                out.count = k;
                if (mantissa[k] >= '5') {
                    size_t i = k;
                    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
                    if (i == 0) {
                        std::memmove(digits + 1, digits, out.count);
                        digits[0] = '1';
                        ++out.count;
                    } else {
                        ++digits[i - 1];
                    }
                }
            }
        }
    }
    if (out.count < d) {
        std::memmove(digits + (d - out.count), digits, out.count);
        std::memset(digits, '0', d - out.count);
        out.count = d;
    }
    size_t first = 0;
    while (first < out.count - d && digits[first] == '0') ++first;
    out.integer_begin = first;
    bool fraction_zero = true;
    for (size_t i = out.count - d; i < out.count; ++i) fraction_zero = fraction_zero && digits[i] == '0';
    if (first == out.count - d && fraction_zero) out.negative = false;
}

// The masked text appended to `out`.
void append_with(std::string& out, std::string_view mask, double value, int significant) {
    const MaskField field = find_field(mask);
    if (field.begin == std::string_view::npos) {
        out.append(mask);
        return;
    }
    out.append(mask.substr(0, field.begin));
    if (!std::isfinite(value)) {
        out += '%';
        out += std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    } else {
        Decimal dec;
        to_decimal(value, significant, field.decimals, dec);
        const size_t d = static_cast<size_t>(field.decimals);
        const size_t whole_digits = dec.count - d - dec.integer_begin;
        const size_t commas = field.grouping && whole_digits > 0 ? (whole_digits - 1) / 3 : 0;
        const size_t sign = dec.negative ? 1 : 0;
        size_t body = whole_digits + commas;
        // A whole part of 0 is shown as "0" where there is room for it.
        const bool zero = body == 0 && sign + 1 <= field.positions;
        if (zero) body = 1;
        const size_t width = sign + body;
        if (width > field.positions) out += '%';
        else out.append(field.positions - width, field.fill);
        if (dec.negative) out += '-';
        if (zero) out += '0';
        for (size_t i = 0; i < whole_digits; ++i) {
            if (field.grouping && i > 0 && (whole_digits - i) % 3 == 0) out += ',';
            out += dec.digits[dec.integer_begin + i];
        }
        if (field.point) {
            out += '.';
            out.append(dec.digits + dec.count - d, d);
        }
    }
    out.append(mask.substr(field.end));
}

std::string format_with(std::string_view mask, double value, int significant) {
    std::string out;
    out.reserve(mask.size() + 8);
    append_with(out, mask, value, significant);
    return out;
}

}  // namespace

std::string format_mask(std::string_view mask, double value) { return format_with(mask, value, 15); }

std::string format_mask(std::string_view mask, float value) { return format_with(mask, value, 7); }

std::string format_mask(std::string_view mask, int value) { return format_with(mask, value, 15); }

void append_mask(std::string& out, std::string_view mask, float value) { append_with(out, mask, value, 7); }

namespace {

template <typename Number>
std::string widened_mask(std::string_view mask, Number value, int most_places) {
    std::string wider(mask);
    std::string text = format_mask(wider, value);
    for (int places = 0; text.find('%') != std::string::npos && places < most_places; ++places) {
        wider.insert(0, "#");
        text = format_mask(wider, value);
    }
    return text;
}

}  // namespace

// A float holds at most 39 digits in front of the point, a double 309.
std::string whole_mask(std::string_view mask, float value) { return widened_mask(mask, value, 40); }
std::string whole_mask(std::string_view mask, double value) { return widened_mask(mask, value, 310); }

void append_whole(std::string& out, long value, size_t width) {
    char digits[20];
    size_t n = 0;
    do digits[n++] = static_cast<char>('0' + value % 10);
    while ((value /= 10) > 0 && n < sizeof digits);
    if (n < width) out.append(width - n, ' ');
    while (n > 0) out += digits[--n];
}

namespace {

// 10^n, from a table for the decimals amounts are rounded to.
double power_of_ten(int n) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    return n >= 0 && n < 9 ? kPowers[n] : std::pow(10.0, n);
}

}  // namespace

float ROUND(float x, int n) {
    const float scale = static_cast<float>(power_of_ten(n));
    return std::nearbyint(x * scale) / scale;
}

double ROUND_DOUBLE(double x, int n) {
    const double scale = power_of_ten(n);
    return std::nearbyint(x * scale) / scale;
}

float ARRCEN(float& amount) {
    const float thousandths = ROUND(amount, 3);
    float cents = ROUND(amount, 2);
    const std::string text = archives::number_text(thousandths);
    const size_t point = text.find('.');
    const bool third_decimal_five = point != std::string::npos && text.size() == point + 4 &&
                                    text.find_first_not_of("0123456789", point + 1) == std::string::npos &&
                                    text.back() == '5';
    if (third_decimal_five && cents <= thousandths) cents += 0.01f;
    amount = cents;
    return cents;
}

}  // namespace qira::framework
