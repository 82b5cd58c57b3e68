#include "framework/dates.h"

#include <algorithm>
#include <limits>

#include "archives/numtext.h"

namespace qira::framework {

namespace {

// Characters `start` (1-based) to start + count - 1, as far as the text goes.
std::string_view mid(std::string_view text, size_t start, size_t count) {
    if (start > text.size()) return {};
    return text.substr(start - 1, count);
}

std::string_view right(std::string_view text, size_t count) {
    return text.size() <= count ? text : text.substr(text.size() - count);
}

// The value of a piece of a date text; kept within int so that garbage
// ("9E99") cannot overflow what is computed from it.
int value_of(std::string_view text) {
    return static_cast<int>(std::clamp(archives::read_number(text), -1e9, 1e9));
}

int day_of(std::string_view d) { return value_of(mid(d, 1, 2)); }
int month_of(std::string_view d) { return value_of(mid(d, 3, 2)); }
int year_of(std::string_view d) { return value_of(right(d, 2)); }

std::string join(std::string_view a, std::string_view sep1, std::string_view b,
                 std::string_view sep2, std::string_view c) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size() + 2);
    out.append(a).append(sep1).append(b).append(sep2).append(c);
    return out;
}

std::int32_t bounded_serial(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool all_digits(std::string_view text, size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The days of a month (1-12); 0 for any other month.
int days_in_month(int month, bool leap_year) {
    static constexpr DaysPerMonth kDays{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && leap_year) return 29;
    return kDays[static_cast<size_t>(month)];
}

}  // namespace

std::string DATBAR(std::string_view ddmmyy) {
    if (archives::read_number(ddmmyy) <= 0) return std::string(8, ' ');
    return join(mid(ddmmyy, 1, 2), "/", mid(ddmmyy, 3, 2), "/", mid(ddmmyy, 5, 2));
}

// Two-digit years from this one on are of the 1900s.
constexpr int kCenturyTurn = 90;

std::string DATBAR10(std::string_view ddmmyy) {
    const std::string_view yy = mid(ddmmyy, 5, 2);
    const std::string year = (value_of(yy) < kCenturyTurn ? "20" : "19") + std::string(yy);
    return join(mid(ddmmyy, 1, 2), "/", mid(ddmmyy, 3, 2), "/", year);
}

int full_year(std::string_view yy) {
    const int v = value_of(yy);
    return (v < kCenturyTurn ? 2000 : 1900) + v;
}

float DATNUM(std::string_view ddmmyy) {
    const int yy = value_of(mid(ddmmyy, 5, 2));
    const float yymmdd = static_cast<float>(yy) * 10000.0f + static_cast<float>(month_of(ddmmyy)) * 100.0f +
                         static_cast<float>(day_of(ddmmyy));
    return yymmdd + (yy >= 50 ? 1000000.0f : 2000000.0f);
}

std::string DATISO(std::string_view ddmmyy, int work_year) {
    const std::string_view yy = mid(ddmmyy, 5, 2);
    const std::string year = (value_of(yy) <= work_year + 2 ? "20" : "19") + std::string(yy);
    return join(year, "-", mid(ddmmyy, 3, 2), "-", mid(ddmmyy, 1, 2));
}

MonthDayYear DATDMA(std::string_view mmddyyyy) {
    return {value_of(mid(mmddyyyy, 1, 2)), value_of(mid(mmddyyyy, 4, 2)), value_of(right(mmddyyyy, 4))};
}

// Fliegel and Van Flandern, every division truncated toward zero (as C++
// integer division does). Worked in 64 bits so that no input overflows, and
// held within the 32 bits of the result (a year in the millions has no
// serial number of its own).
std::int32_t DMYGIU(int month, int day, int year) {
    const std::int64_t m = month, d = day, y = year;
    const std::int64_t q = (m - 14) / 12;
    const std::int64_t n = d - 32075 + 1461 * (y + 4800 + q) / 4 + 367 * (m - 2 - 12 * q) / 12 -
                           3 * ((y + 4900 + q) / 100) / 4;
    return bounded_serial(n);
}

MonthDayYear GIUDMA(std::int32_t serial) {
    std::int64_t l = static_cast<std::int64_t>(serial) + 68569;
    const std::int64_t k = 4 * l / 146097;
    l = l - (146097 * k + 3) / 4;
    const std::int64_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const std::int64_t j = 80 * l / 2447;
    const std::int64_t day = l - 2447 * j / 80;
    l = j / 11;
    const std::int64_t month = j + 2 - 12 * l;
    const std::int64_t year = 100 * (k - 49) + i + l;
    return {static_cast<int>(month), static_cast<int>(day), static_cast<int>(year)};
}

std::string DUECIF(std::uint8_t number) {
    std::string text = std::to_string(number);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

std::string DMADAT(int month, int day, int year) {
    return join(DUECIF(static_cast<std::uint8_t>(month)), "/", DUECIF(static_cast<std::uint8_t>(day)), "/",
                std::to_string(year));
}

std::int32_t DATGIU(std::string_view mmddyyyy) {
    const MonthDayYear date = DATDMA(mmddyyyy);
    return DMYGIU(date.month, date.day, date.year);
}

std::string GIUDAT(std::int32_t serial) {
    const MonthDayYear date = GIUDMA(serial);
    return DMADAT(date.month, date.day, date.year);
}

std::string DATPIU(std::string_view mmddyyyy, std::int16_t days) {
    return GIUDAT(static_cast<std::int32_t>(static_cast<std::int64_t>(DATGIU(mmddyyyy)) + days));
}

int r21000(std::string_view ddmmyy) {
    if (ddmmyy.empty()) return 0;
    // Only six digits make a date: letters, blanks and short texts are
    // refused here rather than read as partial numbers.
    if (!all_digits(ddmmyy, 6)) return 1;
    const int day = day_of(ddmmyy);
    if (day < 1 || day > days_in_month(month_of(ddmmyy), year_of(ddmmyy) % 4 == 0)) return 1;
    return 0;
}

bool valid_ddmmyyyy(std::string_view ddmmyyyy) {
    if (!all_digits(ddmmyyyy, 8)) return false;
    const int day = day_of(ddmmyyyy), year = value_of(right(ddmmyyyy, 4));
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day >= 1 && day <= days_in_month(month_of(ddmmyyyy), leap);
}

int r21010(std::string_view ddmmyy, int terminal_year_code, bool& skip_window) {
    const int base = terminal_year_code > 1900 ? terminal_year_code - 1900 : terminal_year_code;
    if (!skip_window) {
        const int year = year_of(ddmmyy);
        if (year > base + 1) return 1;
        if (base == 99 && year != 99 && year != 0) return 1;
    }
    skip_window = false;
    return r21000(ddmmyy);
}

namespace {

// One field of the date-range prompt: edits `date` until it is a valid date
// and, for the to-date, not before the from-date. Returns the exit code.
int edit_range_date(DateRangeScreen& screen, const DateRange& range, int row, std::string& date,
                    float& sort, const float* not_before, std::string_view work_date) {
    const int col = range.col + 12;
    screen.show(row, col, std::string(8, ' '), range.foreground, range.background);
    if (archives::read_number(date) == 0) date = std::string(work_date);
    // A refused text is edited again as typed; only an accepted one is stored.
    std::string text = date;
    for (;;) {
        const int exit = screen.edit_numeric(row, col, 6, text);
        if (exit == 1) {
            screen.show(row, col, DATBAR(date), range.foreground, range.background);
            return exit;
        }
        if (exit == 10) return exit;
        if (r21000(text) != 0) {
            screen.beep();
            continue;
        }
        const float text_sort = DATNUM(text);
        if (not_before && text_sort < *not_before) {
            screen.beep();
            continue;
        }
        date = text;
        sort = text_sort;
        screen.show(row, col, DATBAR(date), range.foreground, range.background);
        return exit;
    }
}

int DAD1(DateRangeScreen& screen, DateRange& range, std::string_view work_date) {
    return edit_range_date(screen, range, range.row, range.from, range.from_sort, nullptr, work_date);
}

int DAD2(DateRangeScreen& screen, DateRange& range, std::string_view work_date) {
    return edit_range_date(screen, range, range.row + 1, range.to, range.to_sort, &range.from_sort, work_date);
}

}  // namespace

int DADA(DateRangeScreen& screen, DateRange& range, std::string_view work_date) {
    screen.show(range.row, range.col, "Dalla Data: ", range.foreground, range.background);
    screen.show(range.row + 1, range.col, " Alla Data: ", range.foreground, range.background);
    for (;;) {
        int exit = DAD1(screen, range, work_date);
        if (exit == 1 || exit == 10) return exit;  // DADF
        exit = DAD2(screen, range, work_date);
        if (exit == 1) continue;
        return exit;  // DADF
    }
}

}  // namespace qira::framework
