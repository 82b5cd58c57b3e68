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
    const std::map<std::string, std::string> start = testsupport::folder_files(work);
    const auto before = testsupport::data_files(work);
    ASSERT_FALSE(testsupport::killed_at_write(0, save));
    const auto after = testsupport::data_files(work);
    ASSERT_EQ(stored(3, 0, 5), "NUOVO");
    ASSERT_EQ(testsupport::read_file("INDART25.DAT").substr(0, 6), "3     ");

    const long taken_back = testsupport::kill_at_each_write(work, start, before, after, save, [&] {
        return testsupport::ever_shown(*run(keys({Key::Esc})).backend, "Un salvataggio interrotto");
    });
    EXPECT_GE(taken_back, 4);  // count, card, sizes and kit blocks each cut short
}

}  // namespace
}  // namespace qira::itemdesk
