// A working folder with a small oil-register company: customer 1, bulk
// article 2, tanks 1 and 2, the document counters at 7 and the operation
// progressive at 42, work date 14/02/25, the firm's fiscal code; and the
// keys that enter a load. Text files are "edited" with true.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::oilbook15::testing {

namespace fs = std::filesystem;
using namespace archives;

class RegisterCompany {
public:
    RegisterCompany() {
        fs::create_directories(folders_.root() / "C" / "QIRA");
        archive_.codes() = Codes{"25", "DAT", "DAT", "", "", "", ""};
        Data d;
        d.work_date = "140225";
        put(Data_slot, 1, d, W_61);
        Dikta firm;
        firm.company_fiscal_code = "RSSMRA80A01H501U";
        firm.plant_id = "123";
        put(Dikta_slot, 1, firm, W_60);
        PartyCounters c;
        c.party_count = Num{"1", 1};
        put(PartyCounters_slot, 1, c, W_1);
        archive_.set_party_type(1);
        Party p;
        p.party_name = "ROSSI MARIO";
        put(Party_slot, 1, p, W_2);
        Indart n;
        n.article_count = Num{"2", 2};
        put(Indart_slot, 1, n, W_5);
        Artico a;
        a.art_description = "OLIO EVO SFUSO";
        a.art_register_code = "SEE";
        put(Artico_slot, 2, a, W_6);
        Incist t;
        t.tank_count = Num{"2", 2};
        put(Incist_slot, 1, t, W_81);
        for (long k : {1L, 2L}) {
            Cister tank;
            tank.tank_description = "CISTERNA " + std::to_string(k);
            put(Cister_slot, k, tank, W_82);
        }
        Record counters(std::string(Indfat_length, ' '));
        counters.set_text(0, 5, "7");
        counters.set_text(97, 6, "42");
        archive_.O(Indfat_slot);
        archive_.buffer(Indfat_slot) = counters;
        archive_.put(Indfat_slot, 1);
        archive_.close_all();
    }

    fs::path work() const { return folders_.work(); }
    fs::path root() const { return folders_.root(); }
    std::string record(const std::string& name, size_t length, long k) const {
        const std::string bytes = testsupport::read_file(name);
        const size_t at = static_cast<size_t>(k - 1) * length;
        return at < bytes.size() ? bytes.substr(at, length) : std::string();
    }

    // oilbook15 in a session of its own on this folder.
    bool start(const testsupport::TmuxSession& session) const {
        const fs::path bin = fs::path(QIRA_BIN_DIR) / "oilbook15";
        return session.start(120, 50, {bin.string()},
                             {"-c", work().string(), "-e", "QIRA_ROOT=" + root().string(), "-e",
                              "QIRA_BIN_DIR=" QIRA_BIN_DIR, "-e", "VISUAL=true"});
    }

private:
    template <typename Fields, typename Writer>
    void put(int slot, long k, const Fields& f, Writer w) {
        archive_.O(slot);
        archive_.get(slot, k);
        w(f, archive_.buffer(slot));
        archive_.put(slot, k);
    }
    testsupport::WorkAndRoot folders_{"qira-oilbook15"};
    Archive archive_;
};

// From the movement number: a new load of `kg` of article 2 into `tank`,
// for customer 1, up to the certificate number (Enter there saves it).
inline void type_new_load(const testsupport::TmuxSession& s, const std::string& kg, const std::string& tank) {
    std::vector<std::string> keys = {"Enter", "Enter", "Enter", "Enter", "1", "Enter", "Enter", "C", "Enter",
                                     "A", "1", "Enter"};
    for (char c : kg) keys.push_back(std::string(1, c));
    keys.insert(keys.end(), {"Enter", "Enter", "Enter", "2", "Enter", "2", "Enter"});
    for (char c : tank) keys.push_back(std::string(1, c));
    keys.push_back("Enter");
    for (int i = 0; i < 19; ++i) keys.push_back("Enter");
    s.keys_one_by_one(keys, std::chrono::milliseconds(25));
}

}  // namespace qira::oilbook15::testing
