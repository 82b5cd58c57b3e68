// The document asked for: the argument first, else the menu record's field.
#include <gtest/gtest.h>

#include "programs/paebill/paebill.h"

namespace qira::paebill {
namespace {

TEST(PaebillRequest, ArgumentFirstThenTheMenuField) {
    struct Case {
        std::vector<std::string> args;
        std::string menu;
        long expected;
    };
    const Case cases[] = {
        {{}, "  27", 27},         {{"12345"}, "  27", 12345}, {{}, "    ", 0},
        {{}, std::string(4, '\0'), 0}, {{"27a"}, "  27", 0},   {{"-3"}, "", 0},
        {{"99999999999"}, "", 0}, {{}, "2 7 ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handed_document(c.args, c.menu), c.expected) << (c.args.empty() ? c.menu : c.args[0]);
}

}  // namespace
}  // namespace qira::paebill
