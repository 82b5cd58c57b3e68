// A tank movement's save killed at each of its writes in turn: the next
// start takes back what it wrote and says so; the folder holds the movement
// whole (its number, the movement, the tank's load) or not at all, with no
// blank record.
#include <gtest/gtest.h>

#include "archives/layouts.h"
#include "programs/tankdesk/tankdesk.h"
#include "programs/tankdesk/tests/tank_folder.h"
#include "testsupport/kill_at_write.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::tankdesk {
namespace {

using console::Event;
using console::Key;
using namespace archives;

class SaveCrash : public ::testing::Test {
protected:
    void SetUp() override { folder_.tanks({"PRIMA"}); }
    std::unique_ptr<testsupport::ScriptedConsole> run(std::vector<Event> events) {
        auto sc = std::make_unique<testsupport::ScriptedConsole>(std::move(events), 50, 120);
        TankDesk(*sc->console, {}).run();
        return sc;
    }

    testing::TankFolder folder_{"qira-tankdesk-crash"};
    testsupport::EnvVar no_programs_{"QIRA_BIN_DIR", nullptr};
};

// A load of 300 kg at 0.5 into tank 1 for customer 1, dated 15/03/25.
std::vector<Event> new_load() {
    using testsupport::operator+;
    std::vector<Event> keys = {Event::key_event(Key::F2), Event::key_event(Key::Enter)};
    for (const char* field : {"CA", "150325", "", "D1", "1", "2", "1", "0.5", "300", "2.5", "PRIMA SPREMITURA"})
        keys = keys + testsupport::typed(field);
    return keys;
}

TEST_F(SaveCrash, SaveKilledAtEachWriteIsWholeOrAbsentAfterTheNextStart) {
    const auto save = [&] { run(new_load()); };
    const std::filesystem::path work = std::filesystem::current_path();
    run({});  // what every start writes is in the folder before the save
    const std::map<std::string, std::string> start = testsupport::folder_files(work);
    const auto before = testsupport::data_files(work);
    ASSERT_FALSE(testsupport::killed_at_write(0, save));
    const auto after = testsupport::data_files(work);
    ASSERT_NE(before, after);
    ASSERT_EQ(trim(folder_.saved_move(1).tank_move_date), "150325");

    const long taken_back = testsupport::kill_at_each_write(work, start, before, after, save, [&] {
        return testsupport::ever_shown(*run({})->backend, "Un salvataggio interrotto");
    });
    EXPECT_GE(taken_back, 2);  // the number and the movement at least
}

}  // namespace
}  // namespace qira::tankdesk
