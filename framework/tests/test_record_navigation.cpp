// Which record a number field opens: the page keys stop at the ends, a
// typed 0 is a new record, a number past count + 1 is refused.
#include <gtest/gtest.h>

#include "framework/field_editor.h"
#include "framework/record_navigation.h"

namespace qira::framework {
namespace {

TEST(RecordToOpen, PageKeysTypedNumbersAndTheEnds) {
    struct Case {
        int exit;
        const char* typed;
        long current, count, expected;
    };
    const Case cases[] = {
        {kExitEnter, "", 0, 0, 1},        // an empty file: record 1, new
        {kExitEnter, "0", 3, 5, 6},       // 0: a new record at the end
        {kExitEnter, "6", 3, 5, 6},       // count + 1
        {kExitEnter, "7", 3, 5, -1},      // count + 2 refused
        {kExitEnter, "-1", 3, 5, -1},
        {kExitEnter, "4", 3, 5, 4},
        {kExitPageDown, "", 0, 5, 1},     // nothing loaded yet: the first
        {kExitPageDown, "", 5, 5, 0},     // on the last: nothing
        {kExitPageUp, "", 1, 5, 0},       // on the first: nothing
        {kExitPageUp, "", 4, 5, 3},
        {kExitEsc, "3", 1, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(record_to_open(c.exit, c.typed, c.current, c.count), c.expected)
            << c.exit << " '" << c.typed << "' " << c.current << "/" << c.count;
}

}  // namespace
}  // namespace qira::framework
