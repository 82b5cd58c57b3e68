/*
 * Checks Italian tax codes and VAT numbers by their final check character. The tax code check
 * works out the expected letter from the first 15 characters and compares it with the sixteenth;
 * the VAT check sums its digits directly. Wrong lengths and unexpected characters fail, lower-case
 * letters included.
 */
#include "parties/taxchecks.h"

namespace qira::partydesk {

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<char> tax_code_check_letter(std::string_view first15, const framework::ConstantTables& tables) {
    if (first15.size() < 15) return std::nullopt;
    int sum = 0;
    for (size_t i = 0; i < 15; ++i) {
        const char c = first15[i];
        int place;  // from 0: A or 0 is 0
        if (is_capital(c))
            place = c - 'A';
        else if (is_digit(c))
            place = c - '0';
        else
            return std::nullopt;
        // Positions counted from 1: index 0 is position 1, an odd one.
        sum += (i % 2 == 0) ? tables.odd_position_values[static_cast<size_t>(place + 1)] : place;
    }
    // A sum of 53 leaves 1, which gives 'B'.
    return static_cast<char>('A' + sum % 26);
}

std::int16_t r53000(std::string_view tax_code, const framework::ConstantTables& tables) {
    if (tax_code.size() != 16) return check_failed;
    const std::optional<char> letter = tax_code_check_letter(tax_code, tables);
    return letter && *letter == tax_code[15] ? check_passed : check_failed;
}

std::int16_t r54000(std::string_view vat_number) {
    if (vat_number.size() != 11) return check_failed;
    for (char c : vat_number)
        if (!is_digit(c)) return check_failed;
    int sum = 0;
    for (size_t i = 0; i < 10; ++i) {
        const int digit = vat_number[i] - '0';
        if (i % 2 == 0) {
            sum += digit;
        } else {
            // Taking 9 from a two-digit double adds its digits: 7 gives 14, then 5.
            const int twice = 2 * digit;
            sum += twice > 9 ? twice - 9 : twice;
        }
    }
    // A sum of 47 gives 3; the outer remainder turns the 10 of a sum like 40 into 0.
    const int check = (10 - sum % 10) % 10;
    return check == vat_number[10] - '0' ? check_passed : check_failed;
}

}  // namespace qira::partydesk
