// Which articles an itemlists list already holds: the search falls back to
// the full article search for newer ones.
#include <gtest/gtest.h>

#include "programs/itemdesk/prepared_list.h"

namespace qira::itemdesk {
namespace {

TEST(PreparedList, HighestKeyOfTheRows) {
    const struct {
        const char* text;
        long highest;
    } cases[] = {
        {"", 0},
        {"Descrizione,Codice\r\n", 0},  // a header alone
        {"Descrizione,Codice\r\n~50,7>\r\nOLIO,     3\r\nSALE,    12\r\nACETO,     7\r\n", 12},
        {"Descrizione,Codice\r\nOLIO,abc\r\nSALE,2", 2},  // a row without a number, no last line end
        {"Codice\r\n\r\n,\r\n", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(highest_list_key(c.text), c.highest) << c.text;
}

}  // namespace
}  // namespace qira::itemdesk
