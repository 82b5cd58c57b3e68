/*
 * Derives a season from a work date and tests dates against it, taking year and month from fixed
 * places in DDMMYY text.
 */
#include "programs/DEROR/season.h"

#include "framework/dates.h"
#include "stock/counters.h"
#include "stock/pomace_stock.h"

namespace qira::deror {

namespace {
// A position past the end gives 0 instead of letting substr throw.
int two_digits(std::string_view text, size_t at) {
    return at < text.size() ? static_cast<int>(stock::whole(text.substr(at, 2))) : 0;
}
}  // namespace

Season season_of(std::string_view work_date) {
    Season s;
    s.code = stock::season_code(work_date);
    s.first_year = two_digits(s.code, 0);
    s.second_year = two_digits(s.code, 2);
    s.start_date = "0109" + s.code.substr(0, 2);
    s.work_month = two_digits(work_date, 2);
    return s;
}

// For season 2324, 150923 is inside and 150123 outside; an unreadable month is outside too.
bool Season::contains(std::string_view ddmmyy) const {
    const int month = two_digits(ddmmyy, 2);
    const int year = two_digits(ddmmyy, 4);
    if (month >= 9 && month <= 12) return year == first_year;
    if (month >= 1 && month <= 8) return year == second_year;
    return false;
}

}  // namespace qira::deror
