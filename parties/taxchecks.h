// The check characters of the personal tax code (16 characters) and of the
// VAT number (11 digits). A failed check blocks nothing: callers show the
// code in warning colours and keep it as typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/tables.h"

namespace qira::partydesk {

// The check flag the checks leave: -1 the code passes, 0 it does not.
inline constexpr std::int16_t check_passed = -1;
inline constexpr std::int16_t check_failed = 0;

// The check letter of the first 15 characters of a tax code: odd positions
// (1, 3, ... 15) take the odd-position value of their letter, a digit valued
// as the letter in the same place of the alphabet (0 as A); even positions
// take a letter's place from 0 or a digit's value. Nothing when a character
// is neither a capital letter nor a digit, or the text is shorter than 15.
std::optional<char> tax_code_check_letter(std::string_view first15, const framework::ConstantTables& tables);

// Tax-code check: exactly 16 characters, capitals and digits in the first
// 15 (letters in place of digits are accepted), the 16th the check letter.
std::int16_t r53000(std::string_view tax_code, const framework::ConstantTables& tables);
// VAT-number check: exactly 11 digits, the last the check digit.
std::int16_t r54000(std::string_view vat_number);

}  // namespace qira::partydesk
