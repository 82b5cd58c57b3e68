/*
 * Works out the days of a month by arithmetic and paints them as a block of text cells. CALEND
 * drives the rest: MESENOME gives the title, SETTGG the weekday of the 1st, which sets how far the
 * first week is indented, and MESEGG the day the loop stops at. Nothing is kept between calls; the
 * date to highlight comes in as an argument.
 */
#include "programs/textdeck/calendar.h"

#include <cmath>
#include <ctime>
#include <string_view>

namespace qira::textdeck {

namespace {

// Each name takes nine characters, so month 3 starts at offset 18; Settembre fills its nine and
// has no blank after it.
constexpr std::string_view kMonths =
    "Gennaio  Febbraio Marzo    Aprile   Maggio   Giugno   Luglio   Agosto   SettembreOttobre  Novembre Dicembre ";
constexpr int kWidth = 20;

}  // namespace

Today today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::string MESENOME(int month) {
    if (month < 1 || month > 12) return {};
    std::string name(kMonths.substr(static_cast<size_t>(9 * (month - 1)), 9));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

int MESEGG(int month, int year) {
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
    default: return 0;
    }
}

// Gauss's weekday rule with March as month 1, so January and February count as months 11 and 12 of
// the year before. For 1 March 2025 the sum is 1 + 2 + 25 + 6 + 5 - 40 = -1; C++ keeps the sign in
// the remainder, so 7 is added and the result is 6, Saturday.
int SETTGG(int month, int day, int year) {
    int m = month - 2;
    int y = year;
    if (m < 1 || m > 10) {
        m += 12;
        y -= 1;
    }
    const int c = y / 100;
    const int k = y % 100;
    int w = (day + static_cast<int>(std::floor(2.6f * static_cast<float>(m) - 0.1f)) + k + k / 4 + c / 4 - 2 * c) % 7;
    if (w < 0) w += 7;
    return w;
}

void CALEND(console::ScreenBuffer& screen, int row, int column, int month, int year, bool title, bool weekdays,
            console::Attr colour, console::Attr today_colour, const Today& now) {
    int n = 0;
    int r = row;
    if (title) {
        std::string t = MESENOME(month) + " " + std::to_string(year);
        // A blank goes on both sides at each turn, so an odd length ends at 21 and the substr
        // below drops the last blank.
        do t = " " + t + " ";
        while (static_cast<int>(t.size()) < kWidth);
        screen.write(row, column, t.substr(0, kWidth), colour);
        ++n;
        r = row + 1;
    }
    if (weekdays) {
        screen.write(r, column, "Do Lu Ma Me Gi Ve Sa", colour);
        ++n;
        ++r;
    }
    n += 6;
    const int g = 3 * SETTGG(month, 1, year);
    if (g > 0) screen.write(r, column, std::string(static_cast<size_t>(g), ' '), colour);
    int c = column + g;
    const int highlighted = now.year == year && now.month == month ? now.day : 0;
    for (int d = 1; d <= MESEGG(month, year); ++d) {
        if (c > column + 18) {
            ++r;
            c = column;
        }
        const std::string cell = (d < 10 ? " " : "") + std::to_string(d);
        screen.write(r, c, cell, d == highlighted ? today_colour : colour);
        if (c + 2 < column + kWidth) screen.write(r, c + 2, " ", colour);
        c += 3;
    }
    if (c <= column + 18) screen.write(r, c - 1, std::string(static_cast<size_t>(column + 21 - c), ' '), colour);
    for (int blank = r + 1; blank <= row + n; ++blank) screen.write(blank, column, std::string(kWidth, ' '), colour);
}

}  // namespace qira::textdeck
