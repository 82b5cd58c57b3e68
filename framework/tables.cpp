/*
 * Builds the constant tables in one call and returns them by value, so nothing is kept between
 * calls. The work date affects only the work year and the length of February; the rest comes from
 * literal lists or short formulas. The text tables hold views of string literals and of the
 * alphabet constant, which last for the whole run, so copies of the result stay valid.
 */
#include "framework/tables.h"

#include <algorithm>

#include "archives/numtext.h"

namespace qira::framework {

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Copies a list into a table indexed from 1. The list's element type is its
// own (string literals into string_view slots), converted on the copy.
template <typename T, size_t N, typename V, size_t M>
void fill_from_one(std::array<T, N>& table, const V (&values)[M]) {
    // The list must be one shorter than the table, so a dropped or extra entry stops the build
    // instead of shifting the rest.
    static_assert(M + 1 == N);
    std::copy(std::begin(values), std::end(values), table.begin() + 1);
}

}  // namespace

ConstantTables r21470(std::string_view work_date) {
    ConstantTables t;
    // The last two characters are the year: 010224 gives 24. A shorter text is taken whole, since
    // the subtraction would wrap below zero.
    const std::string_view yy = work_date.size() <= 2 ? work_date : work_date.substr(work_date.size() - 2);
    t.work_year = static_cast<int>(std::clamp(archives::read_number(yy), -99.0, 99.0));

    fill_from_one(t.days_per_month, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31});
    if (t.work_year % 4 == 0) t.days_per_month[2] = 29;

    fill_from_one(t.month_names,
                  {"GENNAIO", "FEBBRAIO", "MARZO", "APRILE", "MAGGIO", "GIUGNO", "LUGLIO",
                   "AGOSTO", "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE", "13^ Mensilita'", "14^ Mensilita'"});
    fill_from_one(t.short_month_names, {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO",
                                        "SET", "OTT", "NOV", "DIC", "13^", "14^"});
    fill_from_one(t.ten_letters, {'A', 'E', 'G', 'H', 'M', 'P', 'S', 'T', 'K', 'Z'});
    for (size_t i = 10; i <= 35; ++i) t.letter_values[i] = kLetters.substr(i - 10, 1);

    // Counts February as 28 days, in leap years too: m = 3 gives 62 - 3 = 59 and m = 12 gives 341
    // - 3 - 2 - 2 = 334. January keeps its initial 0.
    for (int m = 2; m <= 12; ++m)
        t.days_before_month[static_cast<size_t>(m)] = 31 * (m - 1) - 3 * (m > 2 ? 1 : 0) - m / 5 - (m - 2) / 5;

    t.weekday_names = {"Sabato    ", "Venerdi'  ", "Giovedi'  ", "Mercoledi'",
                       "Martedi'  ", "Lunedi'   ", "Domenica  "};
    fill_from_one(t.odd_position_values,
                  {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23});
    for (int q = 1; q <= 4; ++q)
        for (int k = 1; k <= 3; ++k)
            t.months_by_quarter[static_cast<size_t>(q)][static_cast<size_t>(k)] = 3 * (q - 1) + k;

    fill_from_one(t.units, {"uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto",
                            "nove"});
    fill_from_one(t.eleven_to_nineteen, {"undici", "dodici", "tredici", "quattordici",
                                         "quindici", "sedici", "diciassette", "diciotto", "diciannove"});
    fill_from_one(t.tens, {"dieci", "venti", "trenta", "quaranta", "cinquanta", "sessanta",
                           "settanta", "ottanta", "novanta"});
    fill_from_one(t.hundreds, {"cento", "duecento", "trecento", "quattrocento", "cinquecento",
                               "seicento", "settecento", "ottocento", "novecento"});
    return t;
}

}  // namespace qira::framework
