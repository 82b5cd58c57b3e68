// A new article's save killed at each of its writes in turn: the next start
// takes back what it wrote and says so, and the folder holds the article
// whole (count, card, sizes, kit blocks) or not at all, with no blank record.
#include "programs/itemdesk/tests/card_fixture.h"
#include "testsupport/kill_at_write.h"

namespace qira::itemdesk {
namespace {

TEST_F(ItemdeskCard, SaveKilledAtEachWriteIsWholeOrAbsentAfterTheNextStart) {
    settings.par_assembled_articles = "S";
    write_1(archives::Param_slot, settings, archives::W_7);
    const auto save = [&] { run(enters(4) + typed("NUOVO", Key::F2)); };
    const std::filesystem::path work = std::filesystem::current_path();
    run({});  // what every start writes is in the folder before the save
    const testsupport::SaveStates states = testsupport::whole_save(work, save);
    ASSERT_EQ(stored(3, 0, 5), "NUOVO");
    ASSERT_EQ(testsupport::read_file("INDART25.DAT").substr(0, 6), "3     ");

    const auto next_start = [&] {
        return testsupport::ever_shown(*run(keys({Key::Esc})).backend, "Un salvataggio interrotto");
    };
    const long taken_back =
        testsupport::kill_at_each_write(work, states.start, states.before, states.after, save, next_start);
    EXPECT_GE(taken_back, 4);  // count, card, sizes and kit blocks each cut short
}

}  // namespace
}  // namespace qira::itemdesk
