// Golden screens for the drawing tests: one text file per case under
// tests/golden/, holding the screen rows as UTF-8 between "|" marks and then
// the attribute of every cell as two hex digits. Run the tests with
// QIRA_UPDATE_GOLDEN=1 to write the files afresh (then inspect and commit).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/console/console.h"

namespace qira::framework::testing {

inline std::string golden_text(const console::ScreenBuffer& screen) {
    std::string out = "text\n";
    for (int r = 1; r <= screen.rows(); ++r) out += "|" + screen.row_text(r) + "|\n";
    out += "attributes\n";
    for (int r = 1; r <= screen.rows(); ++r) {
        for (int c = 1; c <= screen.cols(); ++c) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", screen.get(r, c).attr);
            out += hex;
        }
        out += '\n';
    }
    return out;
}

// The cells of a rectangle of the screen as a screen of their own.
inline console::ScreenBuffer region(const console::ScreenBuffer& screen, int top, int left, int bottom,
                                    int right) {
    console::ScreenBuffer part(bottom - top + 1, right - left + 1);
    part.write_rect(1, 1, screen.read_rect(top, left, bottom, right));
    return part;
}

inline void expect_golden(const console::ScreenBuffer& screen, const std::string& name) {
    const std::string path = std::string(QIRA_TEST_DATA) + "/golden/" + name + ".txt";
    const std::string actual = golden_text(screen);
    if (std::getenv("QIRA_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden screen " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "screen differs from " << path;
}

}  // namespace qira::framework::testing
