// A working folder for the tank program: year 25, work date 14/02/25,
// customer 1 ROSSI MARIO and the tanks a test asks for, written by the
// company builder; and what the program saved, read back through the
// layouts.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "testsupport/records.h"

namespace qira::tankdesk::testing {

class TankFolder : public testsupport::RecordFolder {
public:
    explicit TankFolder(const std::string& prefix) : RecordFolder(prefix, "25") {
        // The tank program's files carry no company number (CISTER25.DAT).
        archive().codes() = archives::Codes{"25", "DAT", "DAT", "", "", "", ""};
        archives::Party rossi;
        rossi.party_name = "ROSSI MARIO";
        work_date("140225").party(1, 1, rossi);
        archive().close_all();
    }

    // One tank a description, numbered from 1, each loaded with 700 kg at
    // 0.35.
    void tanks(const std::vector<std::string>& descriptions = {"VECCHIA 1", "VECCHIA 2"}) {
        for (size_t k = 0; k < descriptions.size(); ++k) {
            archives::Cister t;
            t.tank_description = descriptions[k];
            t.tank_load_kg = archives::Num{" 700", 700};
            t.tank_acidity = " 0.35";
            tank(static_cast<long>(k + 1), t);
        }
        archive().close_all();
    }
    // Tanks shared with the oil-mill program, and tanks 1 and 2 on file.
    void share_tanks() {
        archives::Param p;
        p.par_shared_tanks = "S";
        settings(p);
        tanks();
    }

    // Tank k and movement k as the program left them.
    archives::Cister saved_tank(long k) { return saved(archives::Cister_slot, k, archives::Cister{}, archives::L_82); }
    archives::Movcist saved_move(long k) {
        return saved(archives::Movcist_slot, k, archives::Movcist{}, archives::L_85);
    }

private:
    template <typename Fields, typename Reader>
    Fields saved(int slot, long k, Fields fields, Reader reader) {
        archive().close_all();
        read(slot, k, fields, reader);
        archive().close_all();
        return fields;
    }
};

}  // namespace qira::tankdesk::testing
