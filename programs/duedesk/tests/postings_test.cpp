// The posting rule against real files: only a paid instalment posts, a
// change moves the posting, a total that does not fit is refused.
#include <gtest/gtest.h>

#include <stdexcept>

#include "archives/numtext.h"
#include "programs/duedesk/postings.h"
#include "testsupport/records.h"

namespace qira::duedesk {
namespace {

class Postings : public ::testing::Test {
protected:
    Postings() : folder("duedesk-postings", "25") {
        for (long k = 1; k <= 3; ++k) folder.fields(archives::Casban_slot, k, {{"account_name", "BANCA " + std::to_string(k)}});
        folder.customer(7, {.name = "ROSSI SRL"});
        folder.archive().set_party_type(1);
        folder.archive().O(archives::Party_slot);
    }
    std::string total(int slot, long k, size_t offset, size_t width) {
        folder.archive().get(slot, k);
        return std::string(folder.archive().buffer(slot).text(offset, width));
    }
    testsupport::RecordFolder folder;
};

TEST_F(Postings, OnlyPaidPostsAndUnmarkingTakesItBack) {
    archives::Archive& a = folder.archive();
    const PostedAmount unpaid = posting_of('N', 2, 7, 750);
    repost(a, Side::receivables, {}, unpaid);
    EXPECT_EQ(total(archives::Casban_slot, 2, 26, 12), std::string(12, ' '));
    EXPECT_EQ(total(archives::Party_slot, 7, 302, 10), std::string(10, ' '));

    const PostedAmount paid = posting_of('S', 2, 7, 750);
    repost(a, Side::receivables, unpaid, paid);
    EXPECT_EQ(total(archives::Casban_slot, 2, 26, 12), "750         ");
    EXPECT_EQ(total(archives::Party_slot, 7, 302, 10), " 750      ");
    repost(a, Side::receivables, paid, paid);  // saved again unchanged
    EXPECT_EQ(total(archives::Casban_slot, 2, 26, 12), "750         ");

    // Account 2 to 3: the amount moves; back to unpaid: everything goes back.
    const PostedAmount moved = posting_of('S', 3, 7, 750);
    repost(a, Side::receivables, paid, moved);
    EXPECT_EQ(archives::read_number(total(archives::Casban_slot, 2, 26, 12)), 0);
    EXPECT_EQ(total(archives::Casban_slot, 3, 26, 12), "750         ");
    repost(a, Side::receivables, moved, posting_of('N', 3, 7, 750));
    EXPECT_EQ(archives::read_number(total(archives::Casban_slot, 3, 26, 12)), 0);
    EXPECT_EQ(archives::read_number(total(archives::Party_slot, 7, 302, 10)), 0);
}

TEST_F(Postings, PayablesPostToCreditAndDebitAndKeepCents) {
    archives::Archive& a = folder.archive();
    repost(a, Side::payables, {}, posting_of('S', 1, 7, 123456.78));
    EXPECT_EQ(total(archives::Casban_slot, 1, 38, 12), "123456.78   ");
    EXPECT_EQ(total(archives::Party_slot, 7, 292, 10), " 123456.78");
    // Taken off more than was on: the minus sign is kept.
    repost(a, Side::payables, posting_of('S', 1, 7, 200000), {});
    EXPECT_EQ(archives::read_number(total(archives::Casban_slot, 1, 38, 12)), -76543.22);
}

TEST_F(Postings, TotalTooWideForItsFieldIsRefused) {
    archives::Archive& a = folder.archive();
    const std::string before = total(archives::Party_slot, 7, 292, 10);
    EXPECT_THROW(repost(a, Side::payables, {}, posting_of('S', 0, 7, 12345678.91)), std::runtime_error);
    EXPECT_EQ(total(archives::Party_slot, 7, 292, 10), before);
    // Ten characters hold it without the leading blank: kept to the cent.
    repost(a, Side::payables, {}, posting_of('S', 0, 7, 1234567.89));
    EXPECT_EQ(total(archives::Party_slot, 7, 292, 10), "1234567.89");
}

}  // namespace
}  // namespace qira::duedesk
