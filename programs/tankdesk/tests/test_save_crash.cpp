// A tank movement's save killed at each of its writes in turn: the next
// start takes back what it wrote and says so; the folder holds the movement
// whole (its number, the movement, the tank's load) or not at all, with no
// blank record.
#include <gtest/gtest.h>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "programs/tankdesk/tankdesk.h"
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
    void SetUp() override {
        archive_.codes() = Codes{"25", "DAT", "DAT", "", "", "", ""};
        Data d;
        d.work_date = "140225";
        put(Data_slot, 1, d, W_61);
        PartyCounters c;
        c.party_count = Num{"1", 1};
        put(PartyCounters_slot, 1, c, W_1);
        archive_.set_party_type(1);
        Party p;
        p.party_name = "ROSSI MARIO";
        put(Party_slot, 1, p, W_2);
        Incist count;
        count.tank_count = Num{"1", 1};
        put(Incist_slot, 1, count, W_81);
        Cister t;
        t.tank_description = "PRIMA";
        t.tank_load_kg = Num{" 700", 700};
        t.tank_acidity = " 0.35";
        put(Cister_slot, 1, t, W_82);
        archive_.close_all();
    }
    template <typename Fields, typename Writer>
    void put(int slot, long k, const Fields& f, Writer w) {
        archive_.O(slot);
        archive_.get(slot, k);
        w(f, archive_.buffer(slot));
        archive_.put(slot, k);
    }
    std::unique_ptr<testsupport::ScriptedConsole> run(std::vector<Event> events) {
        auto sc = std::make_unique<testsupport::ScriptedConsole>(std::move(events), 50, 120);
        TankDesk(*sc->console, {}).run();
        return sc;
    }

    testsupport::WorkAndRoot folders_{"qira-tankdesk-crash"};
    testsupport::EnvVar no_programs_{"QIRA_BIN_DIR", nullptr};
    Archive archive_;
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
    {
        Archive a(archive_.codes());
        a.O(Movcist_slot);
        a.get(Movcist_slot, 1);
        Movcist m;
        L_85(a.buffer(Movcist_slot), m);
        ASSERT_EQ(trim(m.tank_move_date), "150325");
    }

    const long taken_back = testsupport::kill_at_each_write(work, start, before, after, save, [&] {
        return testsupport::ever_shown(*run({})->backend, "Un salvataggio interrotto");
    });
    EXPECT_GE(taken_back, 2);  // the number and the movement at least
}

}  // namespace
}  // namespace qira::tankdesk
