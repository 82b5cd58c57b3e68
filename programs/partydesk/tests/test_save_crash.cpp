// A new customer's save killed at each of its writes in turn: the next
// start takes back what it wrote and says so; the folder holds the customer
// whole (count, card, additional record, the sharing company's copy) or not
// at all, with no blank record.
#include <gtest/gtest.h>

#include "programs/partydesk/tests/party_folder.h"
#include "testsupport/kill_at_write.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

class SaveCrash : public ::testing::Test, protected PartyFolder {};

TEST_F(SaveCrash, SaveKilledAtEachWriteIsWholeOrAbsentAfterTheNextStart) {
    fields(archives::Dikta_slot, 1, {{"shared_articles_company", "12"}});  // shares its customers with 012
    write_party(1, 1, "UNO");
    party_count(1, 1);
    const auto save = [&] { run(keys({Key::Enter, Key::Enter}) + typed("ROSSI MARIO") + keys({Key::F2, Key::Esc})); };
    const std::filesystem::path work = std::filesystem::current_path();
    run({});  // what every start writes is in the folder before the save
    const testsupport::SaveStates states = testsupport::whole_save(work, save);
    ASSERT_EQ(archives::trim(party(2).party_name), "ROSSI MARIO");
    ASSERT_EQ(count(1), "2    ");

    const auto next_start = [&] {
        return testsupport::ever_shown(*run(keys({Key::Esc}))->backend, "Un salvataggio interrotto");
    };
    const long taken_back =
        testsupport::kill_at_each_write(work, states.start, states.before, states.after, save, next_start);
    EXPECT_GE(taken_back, 5);  // the count, both records here and the copy's two
}

}  // namespace
}  // namespace qira::partydesk
