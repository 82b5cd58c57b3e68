#include "framework/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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

struct Decimal {
    bool negative = false;
    std::string integer;   // no leading zeros; empty for 0
    std::string fraction;  // exactly the decimals asked for
};

// |value| to `significant` digits, then rounded at `decimals` places with a
// half rounding away from zero, done on the decimal digits.
Decimal to_decimal(double value, int significant, int decimals) {
    Decimal out;
    out.negative = value < 0;
    std::string digits;  // the kept digits, down to the last decimal
    const double magnitude = std::fabs(value);
    static constexpr double kWhole[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (value != 0 && significant <= 15 && magnitude < kWhole[significant] && magnitude == std::floor(magnitude)) {
        // A whole number with no more digits than are kept (stocks, counts):
        // its own digits, with nothing to round.
        char buf[24];
        const auto written = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(magnitude));
        digits.assign(buf, written.ptr);
        digits.append(static_cast<size_t>(decimals), '0');
    } else if (value != 0) {
        // The exact decimal expansion correctly rounded, as printf's %e gives
        // it, without printf's cost (lists format thousands of numbers).
        char buf[64];
        const auto written =
            std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, significant - 1);
        *written.ptr = '\0';
        std::string mantissa;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') mantissa += *p;
        const long exponent = std::strtol(p + 1, nullptr, 10);
        const long keep = exponent + 1 + decimals;  // digits down to the last decimal
        if (keep >= 0) {
            if (static_cast<size_t>(keep) >= mantissa.size()) {
                digits = mantissa + std::string(static_cast<size_t>(keep) - mantissa.size(), '0');
            } else {
                digits = mantissa.substr(0, static_cast<size_t>(keep));
                if (mantissa[static_cast<size_t>(keep)] >= '5') {
                    size_t k = digits.size();
                    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
                    if (k == 0)
                        digits.insert(digits.begin(), '1');
                    else
                        ++digits[k - 1];
                }
            }
        }
    }
    const size_t d = static_cast<size_t>(decimals);
    if (digits.size() < d) digits.insert(0, d - digits.size(), '0');
    out.fraction = digits.substr(digits.size() - d);
    out.integer = digits.substr(0, digits.size() - d);
    out.integer.erase(0, out.integer.find_first_not_of('0'));
    if (out.integer.empty() && out.fraction.find_first_not_of('0') == std::string::npos) out.negative = false;
    return out;
}

std::string grouped(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string format_with(std::string_view mask, double value, int significant) {
    const MaskField field = find_field(mask);
    if (field.begin == std::string_view::npos) return std::string(mask);

    std::string number;
    bool overflow = false;
    if (!std::isfinite(value)) {
        number = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
        overflow = true;
    } else {
        const Decimal dec = to_decimal(value, significant, field.decimals);
        const std::string sign = dec.negative ? "-" : "";
        std::string body = field.grouping ? grouped(dec.integer) : dec.integer;
        // A whole part of 0 is shown as "0" where there is room for it.
        if (body.empty() && sign.size() + 1 <= field.positions) body = "0";
        number = sign + body;
        overflow = number.size() > field.positions;
        if (!overflow) number.insert(0, field.positions - number.size(), field.fill);
        if (field.point) number += "." + dec.fraction;
    }

    std::string out(mask.substr(0, field.begin));
    if (overflow) out += '%';
    out += number;
    out += mask.substr(field.end);
    return out;
}

}  // namespace

std::string format_mask(std::string_view mask, double value) { return format_with(mask, value, 15); }

std::string format_mask(std::string_view mask, float value) { return format_with(mask, value, 7); }

std::string format_mask(std::string_view mask, int value) { return format_with(mask, value, 15); }

std::string whole_mask(std::string_view mask, float value) {
    std::string wider(mask);
    std::string text = format_mask(wider, value);
    // A float holds at most 39 digits in front of the point.
    for (int places = 0; text.find('%') != std::string::npos && places < 40; ++places) {
        wider.insert(0, "#");
        text = format_mask(wider, value);
    }
    return text;
}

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
