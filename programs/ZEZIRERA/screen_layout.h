// Where the pallet list stands on the screen: the row grid, its columns
// and colours.
#pragma once

#include <string>

namespace qira::zezirera::layout {

inline constexpr int first_row = 20;  // screen row of list row 1
inline constexpr int totals = 40;
inline constexpr int article = 4, description = 9, calibre = 35, packages = 42, gross = 49, packaging = 57,
                     tare = 65, net = 73, price = 81, amount = 92, lot = 103;

inline constexpr int heading_fg = 15, heading_bg = 1;
inline constexpr int row_fg = 7, row_bg = 0;
inline constexpr int total_fg = 14, total_bg = 1;
inline constexpr int shown_fg = 0, shown_bg = 15;   // a value as the field editor leaves it
inline constexpr int derived_fg = 8, derived_bg = 15;  // net and amount

inline const std::string heading_1 =
    "  \xB3Varieta'                      \xB3 Cal.\xB3 Colli \xB3 Peso  \xB3Imballo\xB3 Tara  \xB3 Peso  \xB3 Prezzo   "
    "\xB3 Totale   \xB3 Lotto    ";
inline const std::string heading_2 =
    "  \xB3                              \xB3 Cat.\xB3   N\xF8  \xB3 Lordo \xB3       \xB3       \xB3 Netto \xB3 Unitario "
    "\xB3          \xB3          ";

inline std::string empty_row(int k) {
    std::string number = std::to_string(k);
    std::string row = std::string(2 - number.size(), ' ') + number + "\xB3" + std::string(30, ' ') + "\xB3" +
                      std::string(5, ' ') + "\xB3";
    for (int i = 0; i < 5; ++i) row += std::string(7, ' ') + "\xB3";
    for (int i = 0; i < 2; ++i) row += std::string(10, ' ') + "\xB3";
    return row + std::string(10, ' ');
}

inline std::string totals_row() { return "   T O T A L I :" + std::string(23, ' ') + empty_row(1).substr(39); }

}  // namespace qira::zezirera::layout
