// Steps the tmux walks of several programs take alike, each checked as it
// goes and answered as a gtest assertion: ASSERT_TRUE(type_date(s, ...)).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/tmux.h"

namespace qira::testsupport {

// A date typed over the one its field proposes or holds, as a user types
// it: the six digits DDMMYY one by one, standing on the field's eight cells
// from row `row`, column `col` (1-based) as typed; Enter, and the date
// stands whole there as DD/MM/YY. A failure names the row and the screen.
inline ::testing::AssertionResult type_date(const TmuxSession& s, int row, int col, const std::string& ddmmyy) {
    if (ddmmyy.size() != 6) return ::testing::AssertionFailure() << "not a DDMMYY date: " << ddmmyy;
    std::vector<std::string> digits;
    for (char c : ddmmyy) digits.emplace_back(1, c);
    s.keys_one_by_one(digits);
    if (!s.shows(ddmmyy)) return ::testing::AssertionFailure() << "never shown: " << ddmmyy << "\n" << s.screen();
    if (s.cells(row, col, 8) != ddmmyy + "  ")
        return ::testing::AssertionFailure() << "typed " << ddmmyy << ", row " << row << " reads: " << s.row(row)
                                             << "\n" << s.screen();
    s.keys_one_by_one({"Enter"});
    const std::string whole = ddmmyy.substr(0, 2) + "/" + ddmmyy.substr(2, 2) + "/" + ddmmyy.substr(4, 2);
    if (!s.shows(whole)) return ::testing::AssertionFailure() << "never shown: " << whole << "\n" << s.screen();
    if (s.cells(row, col, 8) != whole)
        return ::testing::AssertionFailure() << "entered " << whole << ", row " << row << " reads: " << s.row(row)
                                             << "\n" << s.screen();
    return ::testing::AssertionSuccess();
}

}  // namespace qira::testsupport
