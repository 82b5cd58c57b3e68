// The pomace season of a work date: 1 September of its first year to
// 31 August of its second. Its four-digit code names the season's files.
#pragma once

#include <string>
#include <string_view>

namespace qira::deror {

struct Season {
    int first_year = 0;        // two-digit years, 0 to 99
    int second_year = 0;
    std::string code;          // first + second year, two digits each ("2324")
    std::string start_date;    // DDMMYY of 1 September of the first year
    int work_month = 0;        // month of the work date

    // Whether a DDMMYY date lies inside the season (day and month are
    // assumed checked): September to December of the first year, January
    // to August of the second.
    bool contains(std::string_view ddmmyy) const;
};

// The season of a work date DDMMYY. The code is the suite's one season
// code, so that the stock routines name the same files; a first year
// before 00 wraps to 99.
Season season_of(std::string_view work_date);

}  // namespace qira::deror
