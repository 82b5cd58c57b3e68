/*
 * Checks the date routines against fixed tables, a walk over a hundred years of days, and a
 * scripted screen. Six-digit texts are day, month, year, while the serial-day routines put the
 * month first in their slashed texts and in the arguments of DMYGIU and DMADAT, so the order
 * matters when adding cases. The range tests feed DADA typed texts and exit keys through
 * ScriptedRangeScreen, which records the edits, shown texts and beeps for the assertions that
 * follow.
 */
#include "framework/dates.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <string>
#include <vector>

using namespace qira::framework;

namespace {

std::string two(int n) { return DUECIF(static_cast<std::uint8_t>(n)); }

}  // namespace

TEST(DateText, Formatters) {
    using namespace std::string_literals;
    struct Case {
        std::string in, bar, bar10;
    };
    // The long form cuts the text by position whatever it holds, so an empty text leaves only the
    // slashes and 20; year 89 falls in the 2000s and 90 in the 1900s. The short form gives eight
    // blanks for the texts here that hold no number or only zeros. The s suffix keeps the NUL
    // bytes, which would otherwise end the text.
    const std::vector<Case> cases = {
        {"010224", "01/02/24", "01/02/2024"},
        {"311289", "31/12/89", "31/12/2089"},
        {"010190", "01/01/90", "01/01/1990"},
        {"000000", "        ", "00/00/2000"},
        {"", "        ", "//20"},
        {"ABCDEF", "        ", "AB/CD/20EF"},
        {"\0\0\0\0\0\0"s, "        ", "\0\0/\0\0/20\0\0"s},
        {"0102", "01/02/", "01/02/20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DATBAR(c.in), c.bar) << c.in;
        EXPECT_EQ(DATBAR10(c.in), c.bar10) << c.in;
    }
}

TEST(DateText, FourDigitYearByTheSameRuleAsTheLongDate) {
    for (const auto& [yy, year] : std::vector<std::pair<std::string, int>>{
             {"25", 2025}, {"49", 2049}, {"50", 2050}, {"89", 2089}, {"90", 1990}, {"99", 1999}, {"00", 2000}, {"  ", 2000}})
        EXPECT_EQ(full_year(yy), year) << yy;
}

TEST(DateText, IsoCenturyFollowsTheWorkYear) {
    // With work year 24, year 26 is read as 2026 but 27 as 1927, so the window reaches two years
    // ahead. It also crosses the century: with work year 98, year 00 is 2000.
    EXPECT_EQ(DATISO("010126", 24), "2026-01-01");
    EXPECT_EQ(DATISO("010127", 24), "1927-01-01");
    EXPECT_EQ(DATISO("311299", 24), "1999-12-31");
    EXPECT_EQ(DATISO("150600", 98), "2000-06-15");
}

TEST(DateSortNumber, CenturyWindow) {
    // The number is a century digit, then YYMMDD: years from 50 get 1 and those below get 2, so 31
    // December 1999 is 1991231 and 1 January 2000 is 2000101. The largest, 2491231, is below 2 to
    // the 24th, so a float holds it exactly.
    EXPECT_EQ(DATNUM("311299"), 1991231.0f);
    EXPECT_EQ(DATNUM("010100"), 2000101.0f);
    EXPECT_EQ(DATNUM("010150"), 1500101.0f);
    EXPECT_EQ(DATNUM("311249"), 2491231.0f);
    EXPECT_GT(DATNUM("010100"), DATNUM("311299"));
    EXPECT_GT(DATNUM("311249"), DATNUM("010150"));
}

// Walks every day from 1 January 1950 to 31 December 2049 through the serial
// calendar: each is accepted by the check, converts back to its serial
// number, and sorts strictly after the day before it in single precision.
// Then the other way: the check accepts no six-digit text beyond those days.
TEST(DateSortNumber, CalendarWalkKeepsOrderAndAgreesWithTheCheck) {
    const std::int32_t first = DMYGIU(1, 1, 1950);
    const std::int32_t last = DMYGIU(12, 31, 2049);
    float previous = 0;
    for (std::int32_t n = first; n <= last; ++n) {
        const MonthDayYear d = GIUDMA(n);
        const std::string ddmmyy = two(d.day) + two(d.month) + two(d.year % 100);
        ASSERT_EQ(r21000(ddmmyy), 0) << ddmmyy;
        ASSERT_EQ(DATGIU(DMADAT(d.month, d.day, d.year)), n);
        const float sort = DATNUM(ddmmyy);
        ASSERT_GT(sort, previous) << ddmmyy;
        previous = sort;
    }
    int accepted = 0;
    for (int yy = 0; yy < 100; ++yy)
        for (int mm = 0; mm < 100; ++mm)
            for (int dd = 0; dd < 100; ++dd)
                accepted += r21000(two(dd) + two(mm) + two(yy)) == 0;
    // The walk has shown each of its days accepted, with no two alike, so an equal count leaves no
    // room for another text. That is 36,525 days: 100 years of 365 and 25 leap days, 2000 among
    // them.
    EXPECT_EQ(accepted, last - first + 1);
}

TEST(SerialDay, KnownDayBothWays) {
    EXPECT_EQ(DMYGIU(1, 1, 2000), 2451545);
    EXPECT_EQ(GIUDMA(2451545), (MonthDayYear{1, 1, 2000}));
    EXPECT_EQ(DATGIU("01/01/2000"), 2451545);
    EXPECT_EQ(GIUDAT(2451545), "01/01/2000");
    EXPECT_EQ(DATDMA("12/31/2023"), (MonthDayYear{12, 31, 2023}));
    EXPECT_EQ(DUECIF(0), "00");
    EXPECT_EQ(DUECIF(5), "05");
    EXPECT_EQ(DUECIF(31), "31");
}

TEST(SerialDay, FarYearsAreHeldAtTheEndsOfTheRange) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max(), bottom = std::numeric_limits<std::int32_t>::min();
    // Results beyond 32 bits stop at the nearest limit instead of wrapping. Year 5,000,000 below
    // still fits, as the upper limit is 2,147,483,647.
    EXPECT_EQ(DMYGIU(1, 1, 1'000'000'000), top);
    EXPECT_EQ(DMYGIU(1, 1, -1'000'000'000), bottom);
    EXPECT_EQ(DATGIU("01/01/9E99"), top);  // the year's four characters read as 9E99
    EXPECT_EQ(DMYGIU(1, 1, 5'000'000), 1'827'933'560);  // still in range: the true number
}

TEST(SerialDay, AddDays) {
    struct Case {
        const char* from;
        std::int16_t days;
        const char* to;
    };
    // The cases cross month ends, year ends and 29 February. 2100 is no leap year, so the day
    // before 1 March is the 28th; 2000 is one, so 366 days reach the next 1 January.
    const Case cases[] = {
        {"02/28/2024", 1, "02/29/2024"},  {"02/29/2024", 1, "03/01/2024"}, {"02/28/2023", 1, "03/01/2023"},
        {"12/31/2023", -1, "12/30/2023"}, {"01/01/2024", -1, "12/31/2023"}, {"01/31/2024", 30, "03/01/2024"},
        {"03/01/2100", -1, "02/28/2100"}, {"01/01/2000", 0, "01/01/2000"},  {"01/01/2000", 366, "01/01/2001"},
    };
    for (const Case& c : cases) EXPECT_EQ(DATPIU(c.from, c.days), c.to) << c.from << " " << c.days;
    // The whole signed 16-bit range lands on the serial number it should.
    EXPECT_EQ(DATGIU(DATPIU("01/01/2000", 32767)), 2451545 + 32767);
    EXPECT_EQ(DATGIU(DATPIU("01/01/2000", -32768)), 2451545 - 32768);
}

TEST(SerialDay, GarbageTextsGiveSomeDateWithoutHarm) {
    using namespace std::string_literals;
    for (const std::string& text : {""s, "ab/cd/efgh"s, "\0\0/\0\0/\0\0\0\0"s, "9E99/9E/9E99"s, "1"s}) {
        const std::string after = DATPIU(text, 1);
        // The resulting date is left open; two slashes show only that the text kept its shape.
        EXPECT_EQ(std::count(after.begin(), after.end(), '/'), 2) << text;
    }
}

// Dates across the year, in the order a user might type them: no answer
// depends on the date checked before it.
TEST(DateCheck, DatesAcrossTheYear) {
    using namespace std::string_literals;
    struct Case {
        std::string date;
        int flag;
    };
    // A flag of 0 means accepted. An empty text passes while six blanks do not; otherwise exactly
    // six digits are needed, so 0102 and 0102245 are both refused. 290200 passes because 00 is the
    // leap year 2000.
    const std::vector<Case> cases = {
        {"310125", 0}, {"280225", 0}, {"290224", 0}, {"290225", 1}, {"290200", 0}, {"010325", 0},
        {"150325", 0}, {"300425", 0}, {"310425", 1}, {"310525", 0}, {"300625", 0}, {"310725", 0},
        {"310825", 0}, {"300925", 0}, {"311025", 0}, {"301125", 0}, {"311225", 0}, {"320125", 1},
        {"300224", 1}, {"290223", 1}, {"310424", 1}, {"", 0},       {"001224", 1}, {"011324", 1}, {"010024", 1}, {"ABCDEF", 1},
        {"0102", 1},   {"1A0224", 1}, {" 10224", 1}, {"0102245", 1}, {"      ", 1}, {"01022\0"s, 1},
        {"\0\0\0\0\0\0"s, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(r21000(c.date), c.flag) << c.date;
}

// The century written: the upload files' dates, one table with the leap
// years that end a century.
TEST(DateCheck, WithItsCentury) {
    struct Case {
        const char* date;
        bool valid;
    };
    // Here true means accepted, the reverse of the flag above, and an empty text is refused. With
    // the century written, 29 February passes in 2000 but not in 2100.
    const Case cases[] = {
        {"31012025", true},  {"29022024", true},  {"29022025", false}, {"30042025", true},  {"31042025", false},
        {"32012025", false}, {"31122025", true},  {"29022000", true},  {"29022100", false}, {"00012025", false},
        {"01132025", false}, {"", false},         {"310125", false},   {"3101202A", false}, {"        ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(valid_ddmmyyyy(c.date), c.valid) << c.date;
}

TEST(DateCheck, YearWindow) {
    struct Case {
        const char* date;
        int year_code;
        bool skip;
        int flag;
    };
    // The date's year must be the year code's or the one after, going round the century: code 99
    // takes 99 and 00 but not 98 or 01. A code of 1924 works as 24. The skip flag lifts this
    // window only; day 32 is still refused.
    const Case cases[] = {
        {"010125", 24, false, 0},   {"010126", 24, false, 1}, {"010199", 24, false, 1},
        {"010126", 24, true, 0},    {"320124", 24, true, 1},  {"010126", 1924, false, 1},
        {"010125", 1924, false, 0}, {"010199", 99, false, 0}, {"010100", 99, false, 0},
        {"010198", 99, false, 1},   {"010101", 99, false, 1}, {"010101", 0, false, 0},
        {"010102", 0, false, 1},    {"320124", 24, false, 1},
    };
    for (const Case& c : cases) {
        // The check clears the flag through its reference, so each case passes a copy of its own.
        bool skip = c.skip;
        EXPECT_EQ(r21010(c.date, c.year_code, skip), c.flag) << c.date << " " << c.year_code << " " << c.skip;
        EXPECT_FALSE(skip) << "the skip flag holds for one check only";
    }
}

namespace {

// Plays the part of the field editor: each edit takes the next scripted
// step (the text typed, the key that ends the edit).
class ScriptedRangeScreen : public DateRangeScreen {
public:
    // Exit 0 accepts the text, 1 goes back a field or leaves from the first one, and the other
    // values scripted here, 3 and 10, leave.
    struct Step {
        std::string typed;
        int exit;
    };
    struct Edit {
        int row, col;
        std::string initial;
    };
    struct Shown {
        int row, col;
        std::string text;
    };

    explicit ScriptedRangeScreen(std::vector<Step> steps) : steps_(std::move(steps)) {}

    int edit_numeric(int row, int col, int width, std::string& text) override {
        EXPECT_EQ(width, 6);
        // Recorded before the typed text replaces it, so initial is what DADA offered for editing.
        edits.push_back({row, col, text});
        if (next_ >= steps_.size()) {
            ADD_FAILURE() << "more edits than scripted";
            // Exit 10 makes DADA return, so a script that is too short fails the test instead of
            // looping on.
            return 10;
        }
        const Step& s = steps_[next_++];
        text = s.typed;
        return s.exit;
    }
    void show(int row, int col, std::string_view text, int fg, int bg) override {
        EXPECT_EQ(fg, 14);
        EXPECT_EQ(bg, 1);
        shown.push_back({row, col, std::string(text)});
    }
    void beep() override { beeps.push_back(edits.size()); }

    std::vector<Edit> edits;
    std::vector<Shown> shown;
    std::vector<size_t> beeps;  // the number of edits done at each beep
    // Catches the opposite of a short script: DADA leaving before it has asked for each step.
    bool all_used() const { return next_ == steps_.size(); }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
};

DateRange range_at(int row, int col) {
    DateRange r;
    r.row = row;
    r.col = col;
    r.foreground = 14;
    r.background = 1;
    return r;
}

// Finds the text anywhere in the record; order and repeats are not checked.
bool was_shown(const ScriptedRangeScreen& s, int row, int col, const std::string& text) {
    for (const auto& x : s.shown)
        if (x.row == row && x.col == col && x.text == text) return true;
    return false;
}

}  // namespace

TEST(DateRange, BothDatesAccepted) {
    ScriptedRangeScreen screen({{"010124", 0}, {"311224", 0}});
    DateRange range = range_at(10, 20);
    EXPECT_EQ(DADA(screen, range, "150624"), 0);
    EXPECT_TRUE(screen.all_used());
    EXPECT_TRUE(screen.beeps.empty());
    EXPECT_EQ(range.from, "010124");
    EXPECT_EQ(range.to, "311224");
    EXPECT_EQ(range.from_sort, 2240101.0f);
    EXPECT_EQ(range.to_sort, 2241231.0f);
    EXPECT_TRUE(was_shown(screen, 10, 20, "Dalla Data: "));
    EXPECT_TRUE(was_shown(screen, 11, 20, " Alla Data: "));
    EXPECT_TRUE(was_shown(screen, 10, 32, "01/01/24"));
    EXPECT_TRUE(was_shown(screen, 11, 32, "31/12/24"));
    // Empty dates start as the work date, in the fields at column + 12.
    ASSERT_EQ(screen.edits.size(), 2u);
    EXPECT_EQ(screen.edits[0].row, 10);
    EXPECT_EQ(screen.edits[0].col, 32);
    EXPECT_EQ(screen.edits[0].initial, "150624");
    EXPECT_EQ(screen.edits[1].row, 11);
    EXPECT_EQ(screen.edits[1].initial, "150624");
}

TEST(DateRange, ToDateBeforeFromDateBeepsAndStaysInTheToDate) {
    // The second step is earlier than 15 March, so DADA beeps after two edits and asks for the
    // to-date again; 20 March then ends the range.
    ScriptedRangeScreen screen({{"150324", 0}, {"010324", 0}, {"200324", 0}});
    DateRange range = range_at(5, 1);
    range.from = "000000";
    EXPECT_EQ(DADA(screen, range, "150624"), 0);
    EXPECT_TRUE(screen.all_used());
    EXPECT_EQ(screen.beeps, std::vector<size_t>{2});
    ASSERT_EQ(screen.edits.size(), 3u);
    EXPECT_EQ(screen.edits[0].initial, "150624") << "a zero from-date starts as the work date";
    EXPECT_EQ(screen.edits[2].row, 6);
    EXPECT_EQ(screen.edits[2].initial, "010324") << "the refused text is edited again";
    EXPECT_EQ(range.to, "200324");
}

TEST(DateRange, BadDateBeepsAndIsNotStored) {
    // The two refused texts beep after edits 1 and 2. The third is a good date but ends with key
    // 1, so DADA leaves and the range keeps 050124.
    ScriptedRangeScreen screen({{"320124", 0}, {"ABC", 0}, {"010124", 1}});
    DateRange range = range_at(5, 1);
    range.from = "050124";
    EXPECT_EQ(DADA(screen, range, "150624"), 1);
    EXPECT_EQ(screen.beeps, (std::vector<size_t>{1, 2}));
    ASSERT_EQ(screen.edits.size(), 3u);
    EXPECT_EQ(screen.edits[0].initial, "050124") << "a set from-date is not replaced by the work date";
    EXPECT_EQ(screen.edits[2].row, 5);
    EXPECT_EQ(range.from, "050124");
    EXPECT_TRUE(was_shown(screen, 5, 13, "05/01/24"));
}

TEST(DateRange, EscapeAndBack) {
    struct Case {
        std::vector<ScriptedRangeScreen::Step> steps;
        int exit;
        std::vector<int> edit_rows;
    };
    // Row 5 is the from-date and row 6 the to-date, so the rows trace the path. In the fourth case
    // 0 moves on, 1 returns to row 5 and a second 1 leaves with 1.
    const Case cases[] = {
        {{{"010124", 10}}, 10, {5}},
        {{{"010124", 1}}, 1, {5}},
        {{{"010124", 0}, {"311224", 10}}, 10, {5, 6}},
        // Back from the to-date returns to the from-date, and back again leaves.
        {{{"010124", 0}, {"311224", 1}, {"020124", 1}}, 1, {5, 6, 5}},
        {{{"010124", 0}, {"311224", 1}, {"020124", 0}, {"311224", 3}}, 3, {5, 6, 5, 6}},
    };
    for (const Case& c : cases) {
        ScriptedRangeScreen screen(c.steps);
        DateRange range = range_at(5, 1);
        EXPECT_EQ(DADA(screen, range, "150624"), c.exit);
        EXPECT_TRUE(screen.all_used());
        std::vector<int> rows;
        for (const auto& e : screen.edits) rows.push_back(e.row);
        EXPECT_EQ(rows, c.edit_rows);
        EXPECT_TRUE(screen.beeps.empty());
    }
}
