/*
 * Turns code page 437 text, numbers and dates into the strings an e-invoice element holds. Text
 * takes two steps: latin1_text reduces it to one Latin-1 byte a character, then escaped writes
 * those bytes as UTF-8 with the markup signs replaced. Numbers go through a format mask, and dates
 * through a calendar check. A number or date that cannot be written comes back as nullopt, so the
 * caller has to test the result. The functions share no mutable state and can be called in any
 * order.
 */
#include "documents/einvoice/einvoice_text.h"

#include <array>
#include <utility>

#include "archives/record.h"
#include "framework/numbers.h"
#include "platform/console/console.h"

namespace qira::documents::einvoice {

namespace {

// Code page 437 letters and signs beyond Latin-1, as the Latin-1 letter
// that reads closest; anything else (box drawing, mathematics) is "?".
char32_t nearest_latin1(char32_t cp) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 20> kNearest{{
        {U'\u0192', U'f'}, {U'\u0393', U'G'}, {U'\u03B1', U'a'}, {U'\u03C0', U'p'}, {U'\u03A3', U'S'},
        {U'\u03C3', U's'}, {U'\u03C4', U't'}, {U'\u03A6', U'F'}, {U'\u0398', U'T'}, {U'\u03A9', U'O'},
        {U'\u03B4', U'd'}, {U'\u03C6', U'f'}, {U'\u03B5', U'e'}, {U'\u207F', U'n'}, {U'\u20A7', U'P'},
        {U'\u2219', U'\u00B7'}, {U'\u2261', U'='}, {U'\u2264', U'<'}, {U'\u2265', U'>'}, {U'\u2248', U'~'},
    }};
    // Latin-1 code points pass unchanged, so the table is consulted only from U+0100 up.
    if (cp < 0x100) return cp;
    for (const auto& [from, to] : kNearest)
        if (from == cp) return to;
    return U'?';
}

// Two bytes suffice because escaped passes single Latin-1 bytes: 0xE8 becomes 0xC3 0xA8. Code
// points above 0x7FF would need a longer form.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string latin1_text(std::string_view cp437) {
    const std::u32string_view table = console::cp437_table();
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        // Dropped bytes leave no space behind, so the result can be shorter than the input.
        if (is_control(byte)) continue;
        // nearest_latin1 returns values below 0x100, so the narrowing to one byte loses nothing.
        out += static_cast<char>(nearest_latin1(byte < 0x80 ? byte : table[byte]));
    }
    return out;
}

std::string xml_text(std::string_view cp437) { return escaped(latin1_text(cp437)); }

// Apply it once only: a second pass would turn "&amp;" into "&amp;amp;". Quotes stay as they are,
// which suits element content but not a quoted attribute value.
std::string escaped(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() + 16);
    for (char c : latin1) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // Without the unsigned cast, a signed char above 0x7F would widen to a huge code
            // point.
            default: append_utf8(out, static_cast<unsigned char>(c));
        }
    }
    return out;
}

bool basic_latin(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) return false;
    }
    return true;
}

bool two_capitals(std::string_view text) {
    return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

namespace {

std::string decimal_mask(int decimals, int max_integer_digits) {
    std::string mask(static_cast<size_t>(max_integer_digits), '#');
    if (decimals > 0) mask += "." + std::string(static_cast<size_t>(decimals), '#');
    return mask;
}

std::optional<std::string> masked(std::string text) {
    // A "%" in the formatted text is taken to mean that the value did not fit the mask.
    if (text.find('%') != std::string::npos) return std::nullopt;
    std::string out = archives::trim(text);
    // "-0.00" becomes "0.00", while "-0.01" keeps its sign because of the 1.
    if (out.starts_with("-") && out.find_first_not_of("-0.") == std::string::npos)
        out.erase(0, 1);  // a negative value that rounds to zero is zero
    return out;
}

}  // namespace

std::optional<std::string> decimal_text(float value, int decimals, int max_integer_digits) {
    return masked(framework::format_mask(decimal_mask(decimals, max_integer_digits), value));
}

std::optional<std::string> decimal_text(double value, int decimals, int max_integer_digits) {
    return masked(framework::format_mask(decimal_mask(decimals, max_integer_digits), value));
}

namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in(int month, int year) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already be 1 to 12; iso_date tests that first.
    return month == 2 && leap(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

std::string digits(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') + text;
}

}  // namespace

std::optional<std::string> iso_date(int day, int month, int year) {
    if (year < 1900 || year > 2099 || month < 1 || month > 12 || day < 1 || day > days_in(month, year))
        return std::nullopt;
    return digits(year, 4) + "-" + digits(month, 2) + "-" + digits(day, 2);
}

bool valid_iso_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // Checking the digits first keeps stoi from throwing, or from accepting a sign or a space.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    auto number = [&](size_t from, size_t n) { return std::stoi(std::string(text.substr(from, n))); };
    return iso_date(number(8, 2), number(5, 2), number(0, 4)).has_value();
}

}  // namespace qira::documents::einvoice
