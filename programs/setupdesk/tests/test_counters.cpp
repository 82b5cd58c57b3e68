// The counters written one field at a time under the record's lock, into the
// record as the file holds it; a number handed out is never handed out again.
#include <gtest/gtest.h>

#include "archives/archive.h"
#include "programs/setupdesk/counters.h"
#include "programs/setupdesk/tests/setupdesk_fixture.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

using namespace qira::setupdesk;
using qira::testsupport::read_file;

namespace {

// Members are built in this order: company works on archive and has to stay below it.
struct CountersTest : ::testing::Test {
    qira::testsupport::WorkFolder folder{"setupdesk-counters"};
    qira::archives::Archive archive = qira::setupdesk::testing::archive_001_25();
    qira::testsupport::Company company{archive};

    // An unknown label throws, so a renamed counter step stops the test instead of letting it
    // check another counter.
    const CounterStep& step(std::string_view label) {
        for (const CounterStep& s : counter_steps())
            if (s.label == label) return s;
        throw std::logic_error("no step");
    }
};

}  // namespace

// The counter written and the one that must survive lie in the same record: NU50 has the five
// characters from offset 62, the last invoice number the five from offset 5. Writing back an
// earlier copy of the record would lose the 77.
TEST_F(CountersTest, OneCounterWrittenIntoTheRecordAsTheFileHoldsIt) {
    // Invoice 77, taken on another terminal after the form was drawn.
    company.fields(qira::archives::Indfat_slot, 1, {{"doc_count", "  100"}, {"last_invoice_no", "77"}});
    const CounterWrite w = write_counter(archive, step("NU50"), "42   ");
    EXPECT_TRUE(w.written);
    const std::string after = read_file("INDFAT25.001");
    EXPECT_EQ(after.substr(62, 5), "42   ");
    EXPECT_EQ(after.substr(5, 5), "77   ");
    EXPECT_EQ(after.substr(0, 5), "  100");
    // The length is checked as well, since a write of one field must not shorten or lengthen the
    // record.
    EXPECT_EQ(after.size(), 108u);
}

// With 10 in the file, 9 is refused and the file's own text comes back in in_file, padded to five
// characters. The same number is taken again, so the limit is "not below" rather than "above".
TEST_F(CountersTest, ProgressiveNumberNeverLowered) {
    company.fields(qira::archives::Indfat_slot, 1, {{"last_invoice_no", "10"}});
    CounterWrite w = write_counter(archive, step("NU10"), "9    ");
    EXPECT_FALSE(w.written);
    EXPECT_EQ(w.in_file, "10   ");
    EXPECT_EQ(read_file("INDFAT25.001").substr(5, 5), "10   ");
    EXPECT_TRUE(write_counter(archive, step("NU10"), "10   ").written);
    EXPECT_TRUE(write_counter(archive, step("NU10"), "12   ").written);
    EXPECT_EQ(read_file("INDFAT25.001").substr(5, 5), "12   ");
    // The suffix is a text, not a number handed out.
    EXPECT_TRUE(write_counter(archive, step("NU07"), "A    ").written);
    EXPECT_TRUE(write_counter(archive, step("NU07"), "     ").written);
    // A blank over 1 counts as lowering, because it would lose the number; a blank over a blank
    // loses nothing.
    EXPECT_TRUE(lowers("", "1"));
    EXPECT_FALSE(lowers("", ""));
}

// 99999 is the last number that fits five digits. Cut to five, 123456 would become 12345, which is
// below the stored number, so both the edit width and the six characters from offset 97 matter.
TEST_F(CountersTest, AbsoluteIndexEditedAndStoredInSixDigits) {
    EXPECT_EQ(step("NU45").width, 6);
    company.fields(qira::archives::Indfat_slot, 1, {{"absolute_index", "99999"}});
    EXPECT_TRUE(write_counter(archive, step("NU45"), "123456").written);
    EXPECT_EQ(read_file("INDFAT25.001").substr(97, 6), "123456");
}

// The count shares its record with the flag X at offset 6. The refused 119 must leave the whole
// record as it was, and the accepted 150 may change the count only.
TEST_F(CountersTest, ArticleCountNeverLoweredAndItsFlagKept) {
    company.fields(qira::archives::Indart_slot, 1, {{"article_count", "120"}, {"article_count_flag", "X"}});
    CounterWrite w = write_article_count(archive, "119  ");
    EXPECT_FALSE(w.written);
    EXPECT_EQ(read_file("INDART25.001"), "120   X");
    EXPECT_TRUE(write_article_count(archive, "150  ").written);
    EXPECT_EQ(read_file("INDART25.001"), "150   X");
}
