// End-to-end: oilbook09 on a real terminal inside a private tmux server.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "programs/oilbook09/tests/register_fixture.h"
#include "testsupport/usage.h"

namespace qira::oilbook09::testing {
namespace {

using testsupport::TmuxSession;

float stored(const std::string& record, size_t offset, size_t width) {
    return archives::read_single(record.substr(offset, width));
}

// From the movement date to the second note: a load "C" of `kg` kg of
// article 7, category 2, tank 1, for customer 1 (Enter on the last note saves).
std::vector<std::string> load_keys(const std::string& kg) {
    std::vector<std::string> keys = {"Enter", "Enter", "Enter", "1", "Enter", "Enter", "C", "Enter",
                                     "C", "0", "Enter"};
    for (char c : kg) keys.push_back(std::string(1, c));
    keys.insert(keys.end(), {"Enter", "Enter", "Enter", "2", "Enter", "7", "Enter", "1", "Enter"});
    for (int i = 0; i < 14; ++i) keys.push_back("Enter");
    return keys;
}

// A load entered moves the article's loads; changed, the difference; the
// count goes below the last movement only with a refusal; cancelled, the
// record is emptied in place and the loads go back.
TEST(OilBook09Tmux, MovementEnteredChangedRefusedCountAndCancelled) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Register09Company company;
    TmuxSession s("oilbook09", "moves");
    ASSERT_TRUE(company.start(s));
    ASSERT_TRUE(s.shows("Mese da elaborare")) << s.screen();
    s.keys_one_by_one({"F5"});
    ASSERT_TRUE(s.shows("MOVIMENTI REGISTRO CARICO/SCARICO OLI")) << s.screen();
    s.keys_one_by_one({"Enter"});
    s.keys_one_by_one(load_keys("100"), std::chrono::milliseconds(25));
    ASSERT_TRUE(s.shows("[   1]")) << s.screen();

    const std::string move = company.record(archives::Morego_slot, 1);
    ASSERT_EQ(move.size(), 300u) << s.screen();
    EXPECT_EQ(move.substr(0, 6), "021109");
    EXPECT_EQ(move.substr(17, 5), "1    ");
    EXPECT_EQ(move.substr(22, 6), "CC0   ");
    EXPECT_EQ(move.substr(28, 9), "100      ");
    EXPECT_EQ(move.substr(151, 2), "1 ");
    EXPECT_EQ(move.substr(298), "\r\n");
    std::string counters = company.record(archives::Indfat_slot, 1);
    EXPECT_EQ(counters.substr(0, 5), "7    ");
    EXPECT_EQ(counters.substr(57, 5), "1    ");
    EXPECT_EQ(counters.substr(97, 6), "42    ");  // no operation progressive in this edition
    EXPECT_FLOAT_EQ(stored(company.record(archives::Artico_slot, 7), 90, 10), 100);

    // Movement 1 again, its kilograms from 100 to 80: the loads lose 20.
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("ROSSI MARIO")) << s.screen();
    std::vector<std::string> change = {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter",
                                       "BSpace", "BSpace", "BSpace", "8", "0", "Enter"};
    for (int i = 0; i < 19; ++i) change.push_back("Enter");
    s.keys_one_by_one(change, std::chrono::milliseconds(25));
    ASSERT_TRUE(s.shows("Movimento:")) << s.screen();
    ASSERT_TRUE(testsupport::eventually([&] {
        return stored(company.record(archives::Artico_slot, 7), 90, 10) == 80;
    })) << s.screen() << company.record(archives::Morego_slot, 1) << "|"
        << company.record(archives::Artico_slot, 7).substr(80, 40);

    // F1: a count of 0 would hide movement 1.
    s.keys_one_by_one({"F1", "BSpace", "0", "Enter"});
    ASSERT_TRUE(s.shows("Non si puo' scendere sotto")) << s.screen();
    s.keys_one_by_one({"Enter"});
    EXPECT_EQ(company.record(archives::Indfat_slot, 1).substr(57, 5), "1    ");

    // F3 on the date, "S": the record emptied in place, the loads back to 0.
    s.keys_one_by_one({"1", "Enter"});
    ASSERT_TRUE(s.shows("ROSSI MARIO")) << s.screen();
    s.keys_one_by_one({"F3"});
    ASSERT_TRUE(s.shows("VUOI ANNULLARE LA RIGA")) << s.screen();
    s.keys_one_by_one({"BSpace", "S", "Enter"});
    ASSERT_TRUE(s.shows("Movimento:", "VUOI ANNULLARE")) << s.screen();
    ASSERT_TRUE(testsupport::eventually([&] {
        return stored(company.record(archives::Artico_slot, 7), 90, 10) == 0;
    })) << s.screen();
    const std::string cancelled = company.record(archives::Morego_slot, 1);
    EXPECT_EQ(cancelled.substr(0, 28), std::string(28, ' '));
    EXPECT_EQ(company.record(archives::Indfat_slot, 1).substr(57, 5), "1    ");

    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Mese da elaborare", "MOVIMENTI REGISTRO")) << s.screen();
    s.keys_one_by_one({"Escape"});
    s.wait_for_exit_to_main_menu();
}

TEST(Oilbook09Usage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "oilbook09").string(), {"2009"});
}

}  // namespace
}  // namespace qira::oilbook09::testing
