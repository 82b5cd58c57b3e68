// Dates of the suite: stored as six-digit texts DDMMYY, shown as DD/MM/YY,
// sorted by their sort number, and counted in serial day numbers (Julian day
// numbers) through month-first texts MM/DD/YYYY. Also the date checks and the
// date-range prompt of the console programs.
//
// Every routine takes any text without harm: characters missing from a short
// text read as empty, and a text that is not a number reads 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qira::framework {

// Days per month, indexed 1 to 12 as the programs index it (slot 0 unused).
using DaysPerMonth = std::array<int, 13>;

// "DD/MM/YY"; 8 blanks when the text's value is 0 or less ("000000", "").
std::string DATBAR(std::string_view ddmmyy);
// "DD/MM/20YY" for YY below 90, else "DD/MM/19YY".
std::string DATBAR10(std::string_view ddmmyy);
// The four-digit year of a two-digit year code by the same rule: 2000 plus
// the code below 90, else 1900 plus it (a code that is not a number is 0).
int full_year(std::string_view yy);
// The sort number: YYMMDD plus 1,000,000 when YY is 50 or more, plus
// 2,000,000 below, in single precision as the programs keep it (every value
// up to 2,991,231 is exact in a float, so the order of dates is kept).
float DATNUM(std::string_view ddmmyy);
// "YYYY-MM-DD": century 20 when YY is at most work_year + 2, else 19.
std::string DATISO(std::string_view ddmmyy, int work_year);

struct MonthDayYear {
    int month = 0;
    int day = 0;
    int year = 0;
    bool operator==(const MonthDayYear&) const = default;
};

// Takes apart "MM/DD/YYYY": month from characters 1-2, day from 4-5, year
// from the last four.
MonthDayYear DATDMA(std::string_view mmddyyyy);
// Serial day number of a date (1 January 2000 is 2451545).
std::int32_t DMYGIU(int month, int day, int year);
MonthDayYear GIUDMA(std::int32_t serial);
// Two digits with a leading zero: 5 -> "05".
std::string DUECIF(std::uint8_t number);
// "MM/DD/YYYY" from its parts.
std::string DMADAT(int month, int day, int year);
std::int32_t DATGIU(std::string_view mmddyyyy);
std::string GIUDAT(std::int32_t serial);
// The date `days` days after (before, when negative) a "MM/DD/YYYY" date.
std::string DATPIU(std::string_view mmddyyyy, std::int16_t days);

// Date check: returns the error flag, 0 for a valid date or an empty text,
// 1 otherwise. A date must be six digits DDMMYY naming a day of its month;
// February has 29 days when YY is 00 or a multiple of 4.
// The check keeps its own month table, so no caller can hand it a wrong one.
int r21000(std::string_view ddmmyy);
// The date check with a year window: unless `skip_window` is set, the year
// must not be above the base year + 1 (only 99 and 00 when the base is 99);
// the base is the terminal's year code, less 1900 when above 1900. The skip
// flag is cleared, then the checks of r21000 follow.
int r21010(std::string_view ddmmyy, int terminal_year_code, bool& skip_window);
// The same check of a date written with its century, DDMMYYYY (the registry
// upload files): eight digits naming a day of its month, February of 29
// days in the leap years of the calendar. An empty text is no date here.
bool valid_ddmmyyyy(std::string_view ddmmyyyy);

// What the date-range prompt needs of the console: the field editor and
// plain output. The program wires it to its field editor.
class DateRangeScreen {
public:
    virtual ~DateRangeScreen() = default;
    // Edits `text` as a numeric field of `width` at (row, col) and returns
    // the editor's exit code (1 back, 10 ESC, others go on).
    virtual int edit_numeric(int row, int col, int width, std::string& text) = 0;
    // Shows text at (row, col) in the given colours.
    virtual void show(int row, int col, std::string_view text, int foreground, int background) = 0;
    virtual void beep() = 0;
};

// The date-range variables of a program.
struct DateRange {
    int row = 1;
    int col = 1;
    int foreground = 7;
    int background = 0;
    std::string from;  // DDMMYY
    std::string to;
    float from_sort = 0;
    float to_sort = 0;
};

// The date-range prompt: "Dalla Data: " and " Alla Data: " on two rows, the
// fields at col + 12. An empty or zero date starts as the work date; a bad
// date, or a to-date before the from-date, beeps and is edited again. Back
// from the to-date returns to the from-date. Returns the last exit code:
// 1 back from the from-date, 10 ESC, any other both dates accepted.
int DADA(DateRangeScreen& screen, DateRange& range, std::string_view work_date);

}  // namespace qira::framework
