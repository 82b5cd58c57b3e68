// End-to-end: tankdesk on a real terminal inside a private tmux server. A
// tank is created on its card, loaded twice (1000 kg at 0.3, then 1000 kg at
// 0.5) and its acidity blended; the tank check (F8) keeps both loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::tankdesk::testing {
namespace {

namespace fs = std::filesystem;
using namespace archives;
using testsupport::TmuxSession;

class Mill {
public:
    Mill() {
        fs::create_directories(folders_.root() / "C" / "QIRA");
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
        archive_.close_all();
    }

    // Tanks shared with the oil-mill program, and tanks 1 and 2 on file.
    void share_tanks() {
        Param p;
        p.par_shared_tanks = "S";
        put(Param_slot, 1, p, W_7);
        Incist c;
        c.tank_count = Num{"2", 2};
        put(Incist_slot, 1, c, W_81);
        for (long k : {1L, 2L}) {
            Cister t;
            t.tank_description = "VECCHIA " + std::to_string(k);
            t.tank_load_kg = Num{" 700", 700};
            t.tank_acidity = " 0.35";
            put(Cister_slot, k, t, W_82);
        }
        archive_.close_all();
    }
    fs::path work() const { return folders_.work(); }

    bool start(const TmuxSession& session) const {
        const fs::path bin = fs::path(QIRA_BIN_DIR) / "tankdesk";
        return session.start(120, 50, {bin.string()},
                             {"-c", folders_.work().string(), "-e", "QIRA_ROOT=" + folders_.root().string(), "-e",
                              "QIRA_BIN_DIR=" QIRA_BIN_DIR});
    }

    Cister tank(long k) {
        archive_.close_all();
        archive_.O(Cister_slot);
        archive_.get(Cister_slot, k);
        Cister t;
        L_82(archive_.buffer(Cister_slot), t);
        archive_.close_all();
        return t;
    }
    Movcist move(long k) {
        archive_.close_all();
        archive_.O(Movcist_slot);
        archive_.get(Movcist_slot, k);
        Movcist m;
        L_85(archive_.buffer(Movcist_slot), m);
        archive_.close_all();
        return m;
    }

private:
    template <typename Fields, typename Writer>
    void put(int slot, long k, const Fields& f, Writer w) {
        archive_.O(slot);
        archive_.get(slot, k);
        w(f, archive_.buffer(slot));
        archive_.put(slot, k);
    }
    testsupport::WorkAndRoot folders_{"qira-tankdesk"};
    Archive archive_;
};

std::vector<std::string> typed(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.push_back(c == ' ' ? "Space" : std::string(1, c));
    keys.push_back("Enter");
    return keys;
}

// From the movement number: a new load into tank 1 for customer 1.
void new_load(const TmuxSession& s, const std::string& acidity, const std::string& kg) {
    std::vector<std::string> keys = {"Enter"};
    for (const std::string& field : {std::string("CA"), std::string(), std::string(), std::string("D1"),
                                     std::string("1"), std::string("2"), std::string("1"), acidity, kg,
                                     std::string("2.5"), std::string("PRIMA SPREMITURA")}) {
        const std::vector<std::string> k = typed(field);
        keys.insert(keys.end(), k.begin(), k.end());
    }
    s.keys_one_by_one(keys, std::chrono::milliseconds(30));
}

TEST(TankDeskTmux, TankCreatedLoadedTwiceBlendedAndKeptByTheTankCheck) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Mill mill;
    TmuxSession s("tankdesk", "tanks");
    ASSERT_TRUE(mill.start(s));
    ASSERT_TRUE(s.shows("Cisterna:")) << s.screen();
    ASSERT_TRUE(s.shows("Mov Mag")) << s.screen();

    // A new tank: Enter on the empty number, then its card.
    std::vector<std::string> keys = {"Enter"};
    for (const std::string& field : {std::string("SERBATOIO UNO"), std::string(), std::string(), std::string(),
                                     std::string(), std::string()}) {
        const std::vector<std::string> k = typed(field);
        keys.insert(keys.end(), k.begin(), k.end());
    }
    s.keys_one_by_one(keys, std::chrono::milliseconds(30));
    ASSERT_TRUE(s.shows("CATEGORIA")) << s.screen();
    s.keys_one_by_one({"1", "2", "Enter"});  // 12 is no category
    s.keys_one_by_one({"BSpace", "BSpace", "2", "Enter"});
    ASSERT_TRUE(s.shows("Olio Extravergine di Oliva")) << s.screen();
    s.keys_one_by_one({"Y", "Enter", "BSpace", "Enter", "Enter", "Enter", "Enter"});
    s.keys_one_by_one(typed("10000"), std::chrono::milliseconds(30));
    ASSERT_TRUE(s.shows("[    1 ]")) << s.screen();
    const Cister created = mill.tank(1);
    EXPECT_EQ(trim(created.tank_description), "SERBATOIO UNO");
    EXPECT_EQ(trim(created.tank_category.text), "2");
    EXPECT_EQ(trim(created.tank_organic), "");
    EXPECT_FLOAT_EQ(created.tank_capacity.value, 10000);

    // Two loads of 1000 kg, at 0.3 and at 0.5.
    s.keys_one_by_one({"F2"});
    ASSERT_TRUE(s.shows("MOVIMENTI DI MAGAZZINO")) << s.screen();
    new_load(s, "0.3", "1000");
    ASSERT_TRUE(s.shows("[     1 ]")) << s.screen();
    new_load(s, "0.5", "1000");
    ASSERT_TRUE(s.shows("[     2 ]")) << s.screen();
    EXPECT_EQ(mill.move(1).tank_move_lot, "0001 045 25 ");
    EXPECT_EQ(trim(mill.move(2).tank_move_kind), "CA");
    Cister loaded = mill.tank(1);
    EXPECT_FLOAT_EQ(loaded.tank_load_kg.value, 2000);
    EXPECT_NEAR(read_single(loaded.tank_acidity), 0.4f, 1e-5);

    // The tank check recomputes the loads and keeps both movements.
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Mov Mag", "MOVIMENTI DI MAGAZZINO")) << s.screen();
    s.keys_one_by_one({"F8"});
    ASSERT_TRUE(s.shows("SERBATOIO UNO")) << s.screen();
    s.keys_one_by_one({"Escape"});
    ASSERT_TRUE(s.shows("Mov Mag")) << s.screen();
    loaded = mill.tank(1);
    EXPECT_FLOAT_EQ(loaded.tank_load_kg.value, 2000);
    EXPECT_NEAR(read_single(loaded.tank_acidity), 0.4f, 1e-5);
    s.keys_one_by_one({"Escape"});
}

// With shared tanks the start takes each tank's master data from CARCIS;
// a line of eight values leaves its tank alone and is named.
TEST(TankDeskTmux, SharedTanksTakeTheirMasterDataFromTheOilMillFile) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Mill mill;
    mill.share_tanks();
    const std::string second_before = testsupport::read_file(mill.work() / "CISTER25.DAT").substr(200, 200);
    testsupport::write_file(mill.work() / "CARCIS",
                            "2,X,,X,,25000,SERBATOIO UNO,NOTE,S01\r\n1,,,,,5000,DUE,NOTE\r\n");
    TmuxSession s("tankdesk", "shared");
    ASSERT_TRUE(mill.start(s));
    ASSERT_TRUE(s.shows("riga 2")) << s.screen();
    s.keys_one_by_one({"Enter"});
    ASSERT_TRUE(s.shows("Le Cisterne di Olvenio sono condivise")) << s.screen();
    const Cister first = mill.tank(1);
    EXPECT_EQ(trim(first.tank_description), "SERBATOIO UNO");
    EXPECT_EQ(first.tank_capacity.text.substr(0, 5), "25000");
    EXPECT_EQ(first.tank_organic, "X");
    EXPECT_EQ(first.tank_pdo, "X");
    EXPECT_EQ(trim(first.tank_code), "S01");
    EXPECT_FLOAT_EQ(first.tank_load_kg.value, 700);
    EXPECT_EQ(trim(first.tank_acidity), "0.35");
    EXPECT_EQ(testsupport::read_file(mill.work() / "CISTER25.DAT").substr(200, 200), second_before);
    s.keys_one_by_one({"Escape"});
}

}  // namespace
}  // namespace qira::tankdesk::testing
