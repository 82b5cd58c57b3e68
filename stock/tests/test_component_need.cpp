/*
 * Runs component_need over a table of per-piece texts and piece counts and expects each result
 * exactly, from plain decimals and exponents to very large products and texts that give no need.
 */
#include <gtest/gtest.h>

#include "stock/components.h"

namespace qira::stock::testing {
namespace {

TEST(ComponentNeed, ThePerPieceTextTimesThePiecesRoundedUp) {
    struct Case {
        const char* per_piece;
        long pieces;
        double need;
    };
    // An exact product must stay put, 0.33 x 3000 = 990, while .916 x 100 = 91.6 goes up to 92.
    // Blank, unreadable, negative and zero inputs give 0.
    for (const Case& c : {
             Case{"0.3", 100, 30},  // 31 in single precision
             Case{".916", 100, 92},
             Case{"2", 3, 6},
             Case{"0.15", 100, 15},
             Case{"0.33", 3000, 990},
             Case{" 0.687", 50, 35},  // 34.35
             Case{"1E-3", 1500, 2},
             Case{"1.5E+2", 2, 300},
             Case{"0.0000001", 1, 1},
             Case{"12345678.5", 999999, 12345666154322.0},
             Case{"", 10, 0},
             Case{"abc", 10, 0},
             Case{"-1", 10, 0},
             Case{"0.3", 0, 0},
             Case{"0", 100, 0},
         }) {
        EXPECT_EQ(component_need(c.per_piece, c.pieces), c.need) << c.per_piece << " x " << c.pieces;
    }
}

}  // namespace
}  // namespace qira::stock::testing
