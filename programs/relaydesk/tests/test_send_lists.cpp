// The two lists as the partner reads them: every record from 1 to the
// count, in use or not, 27 and 16 fields, stock with its leading blank,
// the two name lines joined as stored, never a NUL.
#include <gtest/gtest.h>

#include "programs/relaydesk/send_lists.h"
#include "programs/relaydesk/tests/relay_fixture.h"
#include "programs/relaydesk/order_file.h"

namespace qira::relaydesk {
namespace {

TEST(SendLists, EveryArticleRecordIsALineOfTwentySevenFields) {
    RelayFolder folder("relay-articles");
    const std::string list = article_list(folder.archive());
    const std::vector<std::string_view> lines = order_file_lines(list);
    ASSERT_EQ(lines.size(), 3u) << list;
    EXPECT_EQ(lines[0], "1,A1,,Olio EVO 1 l,LT,22,1,8.50,2,,3,,4,,5,,6,,7,,8,,9,,10,, 12");
    EXPECT_EQ(lines[1], "2,,,,,,1,,2,,3,,4,,5,,6,,7,,8,,9,,10,, 0");
    EXPECT_EQ(lines[2], "3,,,Olive da tavola,KG,10,1,,2,,3,,4,,5,,6,,7,,8,,9,,10,,-3");
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3);
    EXPECT_EQ(list.find('\n'), list.find('\r') + 1);
    EXPECT_FALSE(folder.archive().is_open(archives::Artico_slot));
}

TEST(SendLists, CustomerLinesJoinTheNameLinesAsStoredAndBlankWhatWasNeverWritten) {
    RelayFolder folder("relay-customers");
    const std::string list = customer_list(folder.archive());
    const std::vector<std::string_view> lines = order_file_lines(list);
    ASSERT_EQ(lines.size(), 2u) << list;
    EXPECT_EQ(lines[0], "1,12,,,SIAN123,,ROSSI" + std::string(35, ' ') + "MARIO,,Noto,,,,,,ABC1234,");
    EXPECT_EQ(lines[1], "2,,,,,,VERDI SAS,,,,,,,01234567890,,");
    EXPECT_EQ(list.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace qira::relaydesk
