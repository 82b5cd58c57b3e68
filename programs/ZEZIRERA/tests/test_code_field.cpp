// What a customer, consignee or carrier field takes: the pick list's
// choice, or the digits typed, within the field's range (here up to 10).
#include <gtest/gtest.h>

#include "framework/field_editor.h"
#include "programs/ZEZIRERA/code_field.h"

namespace qira::zezirera {
namespace {

constexpr int kEnter = framework::kExitEnter;

TEST(CodeField, ThePickListOrTheDigitsWithinTheRange) {
    const struct {
        int exit;
        const char* typed;
        long low, picked;
        std::optional<long> code;
        bool refused;
    } cases[] = {
        {kEnter, "7", 1, 0, 7, false},
        {kEnter, "", 0, 0, 0, false},              // blank is 0 where 0 is taken
        {kEnter, "", 1, 0, std::nullopt, true},    // and refused where it is not
        {kEnter, "12", 1, 0, std::nullopt, true},  // above the range
        {kEnter, "3a", 0, 0, std::nullopt, true},
        {kEnter, "-1", 0, 0, std::nullopt, true},
        {8, "x", 1, 4, 4, false},                  // the list's choice, whatever was typed
        {9, "", 1, -1, std::nullopt, false},       // the list left: edited again, no beep
    };
    for (const auto& c : cases) {
        bool asked = false;
        const CodeAnswer a = code_answer(c.exit, c.typed, c.low, 10, [&] {
            asked = true;
            return c.picked;
        });
        EXPECT_EQ(a.code, c.code) << c.exit << " " << c.typed;
        EXPECT_EQ(a.refused, c.refused) << c.exit << " " << c.typed;
        EXPECT_EQ(asked, c.exit == 8 || c.exit == 9) << c.exit << " " << c.typed;
    }
}

}  // namespace
}  // namespace qira::zezirera
