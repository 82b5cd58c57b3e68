// The constant tables every console program fills once at start, after the
// work date is known. Tables keep the programs' own indexes: a table indexed
// from 1 has an unused slot 0, so that table[month] reads as in the
// routines that use it.
#pragma once

#include <array>
#include <string_view>

#include "framework/dates.h"

namespace qira::framework {

struct ConstantTables {
    DaysPerMonth days_per_month{};               // 1-12, February from the work year
    int work_year = 0;                           // YY of the work date
    std::array<std::string_view, 15> month_names{};        // 1-14
    std::array<std::string_view, 15> short_month_names{};  // 1-14
    std::array<char, 11> ten_letters{};                    // 1-10
    std::array<std::string_view, 36> letter_values{};      // 1-35: 1-9 empty, 10-35 "A"-"Z"
    std::array<int, 13> days_before_month{};               // 1-12
    std::array<std::string_view, 7> weekday_names{};       // 0-6, from Saturday back to Sunday
    std::array<int, 27> odd_position_values{};             // 1-26, A-Z of the tax-code check letter
    std::array<std::array<int, 4>, 5> months_by_quarter{}; // [quarter 1-4][month 1-3]
    std::array<std::string_view, 10> units{};              // 1-9
    std::array<std::string_view, 10> eleven_to_nineteen{}; // 1-9
    std::array<std::string_view, 10> tens{};               // 1-9
    std::array<std::string_view, 10> hundreds{};           // 1-9
};

// Fills the tables for the work date (DDMMYY).
ConstantTables r21470(std::string_view work_date);

}  // namespace qira::framework
