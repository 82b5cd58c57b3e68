/*
 * Does exact decimal arithmetic on figures kept as text. decimal_text turns a field's text into
 * whole units and a count of decimals, the operators bring two figures to one scale before adding
 * or comparing, and amount_text turns a result back into text that fits its field. A double or
 * float first becomes its own short text and then takes the same way in. money_changed and
 * quantity_changed run the whole round, the first in cents, the second with the decimals of both
 * figures.
 */
#include "archives/amounts.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "archives/numtext.h"

namespace qira::archives {

namespace {

// More places than any field shows; a text with more is rounded to these.
constexpr int kMostPlaces = 12;
// Digits a long long holds with room for a carry.
constexpr int kMostDigits = 17;

// Gives 1 for n of 0 or less; 10^18 is the largest power a long long holds, so n must not pass 18.
long long power_of_ten(int n) {
    long long p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The trailing zeros of the decimals dropped.
Decimal normal(Decimal d) {
    while (d.places > 0 && d.units % 10 == 0) d.units /= 10, --d.places;
    if (d.units == 0) d.places = 0;
    return d;
}

// Both at the larger number of places.
void align(Decimal& a, Decimal& b) {
    // For 1.5 + 0.25 the first becomes 150 at two places, and the sum is 175, read as 1.75.
    if (a.places < b.places) a = {a.units * power_of_ten(b.places - a.places), b.places};
    if (b.places < a.places) b = {b.units * power_of_ten(a.places - b.places), a.places};
}

// The short form: no trailing zeros, no "0" before the point.
std::string plain_text(Decimal d) {
    d = normal(d);
    if (d.units == 0) return "0";
    std::string digits = std::to_string(std::llabs(d.units));
    std::string out = d.units < 0 ? "-" : "";
    if (d.places == 0) return out + digits;
    // {5, 2} has one digit for two places: a zero goes in front, the point falls at 0 and the text
    // is ".05".
    if (digits.size() < static_cast<size_t>(d.places))
        digits.insert(0, static_cast<size_t>(d.places) - digits.size(), '0');
    const size_t point = digits.size() - static_cast<size_t>(d.places);
    return out + digits.substr(0, point) + "." + digits.substr(point);
}

}  // namespace

double Decimal::to_double() const { return static_cast<double>(units) / static_cast<double>(power_of_ten(places)); }

Decimal operator+(Decimal a, Decimal b) {
    align(a, b);
    return {a.units + b.units, a.places};
}

Decimal operator-(Decimal a, Decimal b) { return a + -b; }

bool operator==(Decimal a, Decimal b) {
    align(a, b);
    return a.units == b.units;
}

Decimal decimal_text(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\0')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long units = 0;
    int digits = 0, places = 0;
    bool inexact = false;
    auto take = [&](char c, bool fraction) {
        if (digits == 0 && c == '0') {  // leading zeros count for nothing
            // In the fraction a leading zero still moves the point: "0.05" gives units 5 and
            // places 2.
            if (fraction) ++places;
            return;
        }
        if (digits >= kMostDigits) {
            // A dropped digit of the whole part is not counted in places, so units alone would be
            // too small; the flag sends the text to read_number.
            inexact = true;
            return;
        }
        units = units * 10 + (c - '0');
        ++digits;
        if (fraction) ++places;
    };
    const size_t start = i;
    while (i < n && is_digit(text[i])) take(text[i++], false);
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) take(text[i++], true);
    }
    if (i == start || (i == start + 1 && text[start] == '.')) return {};
    if (digits == 0) return {};
    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        const bool down = j < n && text[j] == '-';
        if (j < n && (text[j] == '-' || text[j] == '+')) ++j;
        // The cap of 1000 keeps a long exponent from overflowing the int; an E with no digit after
        // it changes nothing.
        if (j < n && is_digit(text[j])) {
            while (j < n && is_digit(text[j])) exponent = std::min(exponent * 10 + (text[j++] - '0'), 1000);
            if (down) exponent = -exponent;
        }
    }
    places -= exponent;
    // "5E16" has one digit and places -16, which just fits in 17 digits; "5E17" does not and goes
    // through the double.
    if (inexact || places < -(kMostDigits - digits) || places > kMostPlaces + kMostDigits) {
        // Beyond what is held exactly: through the binary reading.
        const double value = read_number(text);
        if (!std::isfinite(value) || std::fabs(value) >= 1e17) return {};
        return normal(rounded(decimal_of(value), kMostPlaces));
    }
    if (places < 0) units *= power_of_ten(-places), places = 0;
    Decimal d{negative ? -units : units, places};
    return normal(rounded(d, kMostPlaces));
}

Decimal decimal_of(double value) {
    if (!std::isfinite(value) || value == 0) return {};
    const std::string text = number_text_double(value);
    // A value read through its 15 digits never takes the binary way back.
    if (text.find('E') != std::string::npos && std::fabs(value) >= 1e17) return {};
    return decimal_text(text);
}

// Works from the float's own text, because widened to double 0.1f would show as 0.100000001490116.
Decimal decimal_of_single(float value) { return decimal_text(number_text(value)); }

Decimal rounded(Decimal value, int places) {
    if (value.places <= places) return value;
    const int drop = value.places - places;
    // 10^19 would overflow a long long, and a figure of 17 digits divided by it rounds to 0
    // anyway.
    if (drop > kMostDigits + 1) return {0, places};
    const long long scale = power_of_ten(drop);
    long long whole = value.units / scale;
    const long long rest = value.units % scale;
    // 2.345 to two places gives whole 234 and rest 5, and 5 * 2 >= 10 makes it 235. The sign is
    // taken from value.units because whole can be 0, as when -0.005 becomes -0.01.
    if (std::llabs(rest) * 2 >= scale) whole += value.units < 0 ? -1 : 1;
    return {whole, places};
}

Decimal cents(Decimal value) { return rounded(value, 2); }

// The blank is given up before a decimal is. With width 5 and exact_places 0, 12.3456 is tried as
// 12.346 and then as 12.35, which fits without its blank.
std::string amount_text(Decimal value, size_t width, bool blank, int exact_places) {
    Decimal d = normal(value);
    for (;;) {
        const std::string text = plain_text(d);
        if (blank && d.units >= 0 && text.size() + 1 <= width) return " " + text;
        if (text.size() <= width) return text;
        if (d.places <= std::max(exact_places, 0)) break;
        d = normal(rounded(d, d.places - 1));
    }
    throw std::range_error("Importo " + plain_text(value) + " troppo grande per il campo di " +
                           std::to_string(width) + " caratteri");
}

std::string money_text(Decimal value, size_t width, bool blank) { return amount_text(cents(value), width, blank, 2); }

// The delta is rounded by itself before the sum, so adding it and later taking it off moves the
// figure by the same number of cents both times.
std::string money_changed(std::string_view stored, Decimal delta, size_t width, bool blank) {
    return money_text(cents(decimal_text(stored)) + cents(delta), width, blank);
}

std::string quantity_changed(std::string_view stored, Decimal delta, size_t width, bool blank) {
    return amount_text(decimal_text(stored) + delta, width, blank, 0);
}

}  // namespace qira::archives
