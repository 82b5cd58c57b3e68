#include "archives/numtext.h"

#include "archives/layouts.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qira::archives {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Writes |value| with `digits` significant digits, rounded in the last one,
// in the short form the files keep. The fixed form is used while every digit
// it needs fits in `digits` places: integer digits for large values, leading
// zeros of the fraction plus significant digits for small ones (so 0.005 is
// ".005", but 0.01234567 is "1.234567E-2" and 12345678 is "1.234568E+7").
std::string format_number(double value, int digits) {
    if (!std::isfinite(value) || value == 0) return "0";  // nothing else reads back sanely
    // A whole number with no more than `digits` digits is written as it
    // stands: the text below comes to the same, without the float printing.
    const double limit = digits == 7 ? 1e7 : digits == 15 ? 1e15 : 0;
    if (std::fabs(value) < limit && value == std::trunc(value)) {
        char whole[24];
        const auto end = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value)).ptr;
        return std::string(whole, end);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
    // buf: d.ddddde[+-]xx
    std::string mantissa;
    mantissa += buf[0];
    const char* p = buf + 1;
    if (*p == '.') {
        ++p;
        while (is_digit(*p)) mantissa += *p++;
    }
    const int exponent = std::atoi(p + 1);  // p points at 'e'
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    const int significant = static_cast<int>(mantissa.size());

    std::string out;
    if (value < 0) out += '-';
    if (exponent >= digits || (exponent < 0 && significant - exponent - 1 > digits)) {
        out += mantissa[0];
        if (significant > 1) {
            out += '.';
            out.append(mantissa, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += '.';
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += mantissa;
    } else {
        const size_t integer_digits = static_cast<size_t>(exponent) + 1;
        if (mantissa.size() <= integer_digits) {
            out += mantissa;
            out.append(integer_digits - mantissa.size(), '0');
        } else {
            out.append(mantissa, 0, integer_digits);
            out += '.';
            out.append(mantissa, integer_digits);
        }
    }
    return out;
}

// Whether a number text that does not fit a double is too large rather
// than too small, as strtod tells the two apart: by the place of its first
// significant digit, moved by the exponent. `number` is digits, an optional
// point and digits, and an optional exponent with its digits.
bool overflows(std::string_view number) {
    const size_t mantissa_end = std::min(number.find_first_of("Ee"), number.size());
    const std::string_view mantissa = number.substr(0, mantissa_end);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return false;  // all zeros: not out of range at all
    // The power of ten of the first significant digit, plus one.
    long long place = first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
    if (mantissa_end < number.size()) {
        size_t j = mantissa_end + 1;
        const bool negative = j < number.size() && number[j] == '-';
        if (j < number.size() && (number[j] == '-' || number[j] == '+')) ++j;
        long long exponent = 0;
        for (; j < number.size(); ++j) exponent = std::min(exponent * 10 + (number[j] - '0'), 1'000'000'000LL);
        place += negative ? -exponent : exponent;
    }
    return place > 0;
}

}  // namespace

double read_number_in_full(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t start = i;
    size_t digits = 0, fraction_digits = 0;
    uint64_t mantissa = 0;
    while (i < n && is_digit(text[i]))
        mantissa = mantissa * 10 + uint64_t(text[i++] - '0'), ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i]))
            mantissa = mantissa * 10 + uint64_t(text[i++] - '0'), ++digits, ++fraction_digits;
    }
    if (digits == 0) return 0;
    const bool has_exponent = i + 1 < n && (text[i] == 'E' || text[i] == 'e');
    if (!has_exponent && digits <= 15) {
        // Both operands exact, so the quotient is the correctly rounded value
        // that from_chars would give, at a fraction of its cost.
        static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double value = static_cast<double>(mantissa) / powers[fraction_digits];
        return negative ? -value : value;
    }
    size_t end = i;
    // An exponent counts only when digits follow it ("1E" reads 1).
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && is_digit(text[j])) {
            while (j < n && is_digit(text[j])) ++j;
            end = j;
        }
    }
    double value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = overflows(text.substr(start, end - start)) ? HUGE_VAL : 0;
    } else if (result.ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

namespace {

// Eight bytes of `text` from `at` (at most its size) as one word, the first
// in the lowest byte; bytes past the end of the text are NUL.
[[gnu::always_inline]] inline uint64_t eight_bytes(const char* text, size_t n, size_t at) {
    uint64_t word = 0;
    if (n >= 8) {
        // The last eight bytes when fewer follow `at`, moved down over the
        // ones before it.
        const size_t from = std::min(at, n - 8);
        std::memcpy(&word, text + from, 8);
        const size_t shift = 8 * (at - from);
        return shift < 64 ? word >> shift : 0;
    }
    if (at < n) std::memcpy(&word, text + at, n - at);
    return word;
}

// How many of the eight bytes (their values less '0') lead with digits: 8
// when all of them are.
[[gnu::always_inline]] inline unsigned leading_digits(uint64_t values) {
    const uint64_t other = (values | ((values & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL)) &
                           0x8080808080808080ULL;
    return other ? static_cast<unsigned>(__builtin_ctzll(other)) / 8 : 8;
}

// The number the first `count` (0 to 7) digit values of the word spell.
[[gnu::always_inline]] inline uint64_t digits_value(uint64_t values, unsigned count) {
    // Moved up so that the digits end the word and leading zeros fill it
    // (in two steps, so that a count of 0 moves them all out).
    uint64_t v = (values << (8 * (8 - count) - 1)) << 1;
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
        32;
    return v;
}

// A plain number: a sign, up to seven digits before and after the point,
// what may follow being anything but an exponent. `mantissa` holds all its
// digits, `fraction_digits` how many follow the point: read_number_in_full
// reads the text as mantissa / 10^fraction_digits. False for any other
// text; `digits` 0 for a text with no digits to read (it reads 0).
struct PlainNumber {
    uint64_t mantissa = 0;
    unsigned fraction_digits = 0;
    unsigned digits = 0;
    bool negative = false;
};

[[gnu::always_inline]] inline bool read_plain(std::string_view text, PlainNumber& number) {
    if constexpr (std::endian::native != std::endian::little) return false;
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && p[i] == ' ') ++i;
    if (i < n && (p[i] == '-' || p[i] == '+')) number.negative = p[i++] == '-';
    constexpr uint64_t zeros = 0x3030303030303030ULL;
    const uint64_t integer = eight_bytes(p, n, i) ^ zeros;
    const unsigned integer_digits = leading_digits(integer);
    if (integer_digits == 8) return false;
    size_t end = i + integer_digits;
    number.mantissa = digits_value(integer, integer_digits);
    if (end < n && p[end] == '.') {
        const uint64_t fraction = eight_bytes(p, n, end + 1) ^ zeros;
        number.fraction_digits = leading_digits(fraction);
        if (number.fraction_digits == 8) return false;
        static constexpr uint64_t scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
        number.mantissa = number.mantissa * scale[number.fraction_digits] + digits_value(fraction, number.fraction_digits);
        end += 1 + number.fraction_digits;
    }
    number.digits = integer_digits + number.fraction_digits;
    return !(end + 1 < n && (p[end] == 'E' || p[end] == 'e'));
}

}  // namespace

// Number fields nearly always hold a plain number of a few digits, with at
// most a sign, a point and blanks round it: its digits are taken eight at a
// time, and the value is worked out as the full reader works it out, to the
// same bit. Anything else goes to the full reader.
double read_number(std::string_view text) {
    PlainNumber number;
    if (!read_plain(text, number)) return read_number_in_full(text);
    if (number.digits == 0) return 0;
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    const double value = static_cast<double>(number.mantissa) / powers[number.fraction_digits];
    return number.negative ? -value : value;
}

// The float nearest to the double that read_number gives. For a plain
// number the quotient is taken as a product with 10^-k instead, which is
// within 2.5 units of the last place of the double: rounding it to a float
// gives the same float unless a point halfway between two floats lies that
// close, which its lowest 29 bits tell; then the quotient is taken.
float read_single(std::string_view text) {
    PlainNumber number;
    if (!read_plain(text, number)) return static_cast<float>(read_number_in_full(text));
    if (number.digits == 0) return 0;
    double value = static_cast<double>(number.mantissa);
    if (number.fraction_digits > 0) {
        static constexpr double inverse_powers[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
        const double product = value * inverse_powers[number.fraction_digits];
        const uint64_t below_single = std::bit_cast<uint64_t>(product) & ((uint64_t{1} << 29) - 1);
        constexpr uint64_t halfway = uint64_t{1} << 28;
        if (below_single - (halfway - 8) <= 16) {
            static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
            value /= powers[number.fraction_digits];
        } else {
            value = product;
        }
    }
    return static_cast<float>(number.negative ? -value : value);
}

long whole(std::string_view text) {
    // Most fields hold a plain whole number between blanks: read it here and
    // leave signs, fractions and exponents to the number reader.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 9; ++i, ++digits)
        value = value * 10 + (text[i] - '0');
    while (i < text.size() && (text[i] == ' ' || text[i] == '\0')) ++i;
    if (i == text.size()) return value;
    // A damaged field ("9E99", "nan") reads 0 rather than a number no
    // counter or record number can hold.
    return whole(read_number(text));
}

bool plain_decimal(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    bool digit = false, point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    return digit;
}

long whole(double value) { return value > -1e15 && value < 1e15 ? static_cast<long>(value) : 0; }

Num number_field(float value) { return {number_text(value), value}; }
NumD number_field_double(double value) { return {number_text_double(value), value}; }

std::string number_text(float value) { return format_number(value, 7); }

std::string number_text_double(double value) { return format_number(value, 15); }

std::string number_text_blank(float value) {
    std::string text = number_text(value);
    if (text[0] != '-') text.insert(text.begin(), ' ');
    return text;
}

std::string number_text_double_blank(double value) {
    std::string text = number_text_double(value);
    if (text[0] != '-') text.insert(text.begin(), ' ');
    return text;
}

std::string ZERSIN(std::string_view number, int width) {
    const float rounded = std::nearbyint(read_single(number) * 100.0f) / 100.0f;
    std::string digits = number_text(rounded);
    std::string sign;
    if (digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    const size_t used = sign.size() + digits.size();
    const size_t pad = width > 0 && used < static_cast<size_t>(width) ? width - used : 0;
    return sign + std::string(pad, '0') + digits;
}

}  // namespace qira::archives
