// Amounts held exactly: money in cents and quantities in the decimals their
// field holds, so that a figure read from a record and written back gives
// the same bytes, and taking a posting off and putting it back leaves the
// record as it was. Every amount a program stores goes through amount_text,
// the one routine that turns an amount into its field's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qira::archives {

// units x 10^-places.
struct Decimal {
    long long units = 0;
    int places = 0;

    bool is_zero() const { return units == 0; }
    double to_double() const;
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a) { return {-a.units, a.places}; }
    friend bool operator==(Decimal a, Decimal b);  // by value: 1.50 == 1.5
};

// The figure a number text holds, with the text's own decimals ("12.50"
// keeps two). Blanks and NUL read 0; an exponent form, or more digits than
// are held exactly, is read through its 15 significant digits.
Decimal decimal_text(std::string_view text);
// A binary value as its 15 significant digits give it (354.72930000000002
// is 354.7293), so that binary noise never reaches a record.
Decimal decimal_of(double value);
// A single-precision value as its 7 significant digits give it.
Decimal decimal_of_single(float value);
// Rounded to `places` decimals, halves away from zero; a value with fewer
// decimals is left as it is.
Decimal rounded(Decimal value, int places);
// Money: rounded to cents.
Decimal cents(Decimal value);
inline Decimal cents(double value) { return cents(decimal_of(value)); }

// The text of `value` in a field `width` characters wide, in the short form
// the files keep (".5", "-2.25", "1888.3", "0"; trailing zeros dropped),
// with a leading blank in front of a value that is not negative when
// `blank` (dropped when only the blank does not fit). Decimals beyond
// `exact_places` that do not fit are rounded off; when the figure does not
// fit with `exact_places` decimals, std::range_error (in Italian) and
// nothing is to be written.
std::string amount_text(Decimal value, size_t width, bool blank, int exact_places);
// Money to its field: cents kept.
std::string money_text(Decimal value, size_t width, bool blank);
inline std::string money_text(double value, size_t width, bool blank) {
    return money_text(cents(value), width, blank);
}

// A stored money figure changed by `delta`: the stored text rounded to
// cents (binary noise in an older figure goes at its next change), the sum
// written by money_text.
std::string money_changed(std::string_view stored, Decimal delta, size_t width, bool blank);
// A stored quantity changed by `delta`, exactly, with the decimals of both.
std::string quantity_changed(std::string_view stored, Decimal delta, size_t width, bool blank);

}  // namespace qira::archives
