// A working folder with a small oil-register company for the register
// programs' tests: the firm, customer 1, one bulk article, tanks 1 and 2,
// the document counter and the operation progressive at 42, the work date;
// the register program started on it in tmux. Text files are "edited" with
// true.
#pragma once

#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::oilregister::testing {

namespace fs = std::filesystem;

struct RegisterCompanySetup {
    std::string program;           // the register program the tests start
    std::string year;              // the company's year code
    std::string work_date;         // DDMMYY
    long article = 1;              // the bulk article (and the article count)
    std::string document_counter;  // INDFAT's document counter
    archives::Dikta firm;          // the firm's own record (plant 123 unless set)
    archives::Party customer;      // customer 1 ("ROSSI MARIO" unless named)
};

class RegisterCompany {
public:
    explicit RegisterCompany(RegisterCompanySetup setup)
        : program_(setup.program), folders_{"qira-" + setup.program} {
        using namespace archives;
        fs::create_directories(folders_.root() / "C" / "QIRA");
        archive_.codes() = Codes{setup.year, "DAT", "DAT", "", "", "", ""};
        Data d;
        d.work_date = setup.work_date;
        put(Data_slot, 1, d, W_61);
        if (setup.firm.plant_id.empty()) setup.firm.plant_id = "123";
        put(Dikta_slot, 1, setup.firm, W_60);
        PartyCounters c;
        c.party_count = Num{"1", 1};
        put(PartyCounters_slot, 1, c, W_1);
        archive_.set_party_type(1);
        if (setup.customer.party_name.empty()) setup.customer.party_name = "ROSSI MARIO";
        put(Party_slot, 1, setup.customer, W_2);
        Indart n;
        n.article_count = Num{std::to_string(setup.article), static_cast<float>(setup.article)};
        put(Indart_slot, 1, n, W_5);
        Artico a;
        a.art_description = "OLIO EVO SFUSO";
        a.art_register_code = "SEE";
        put(Artico_slot, setup.article, a, W_6);
        Incist t;
        t.tank_count = Num{"2", 2};
        put(Incist_slot, 1, t, W_81);
        for (long k : {1L, 2L}) {
            Cister tank;
            tank.tank_description = "CISTERNA " + std::to_string(k);
            put(Cister_slot, k, tank, W_82);
        }
        Record counters(std::string(Indfat_length, ' '));
        counters.set_text(0, 5, setup.document_counter);
        counters.set_text(97, 6, "42");
        archive_.O(Indfat_slot);
        archive_.buffer(Indfat_slot) = counters;
        archive_.put(Indfat_slot, 1);
        archive_.close_all();
    }

    fs::path work() const { return folders_.work(); }
    fs::path root() const { return folders_.root(); }
    archives::Archive& archive() { return archive_; }
    // The file name of slot n for this company.
    std::string name(int slot) const {
        return archives::file_name(slot, archive_.codes(),
                                   slot == archives::Party_slot ? archives::party_stems(1).party : "");
    }
    std::string record(int slot, long k) const {
        return record(name(slot), archives::record_layout(slot).length, k);
    }
    std::string record(const std::string& name, size_t length, long k) const {
        const std::string bytes = testsupport::read_file(name);
        const size_t at = static_cast<size_t>(k - 1) * length;
        return at < bytes.size() ? bytes.substr(at, length) : std::string();
    }

    // The program in a session of its own on this folder; the suite's own
    // programs are looked for in `tools` when one is given (stand-ins there).
    bool start(const testsupport::TmuxSession& session, const fs::path& tools = {}) const {
        const fs::path bin = fs::path(QIRA_BIN_DIR) / program_;
        return session.start(120, 50, {bin.string()},
                             {"-c", work().string(), "-e", "QIRA_ROOT=" + root().string(), "-e",
                              "QIRA_BIN_DIR=" + (tools.empty() ? std::string(QIRA_BIN_DIR) : tools.string()), "-e",
                              "VISUAL=true"});
    }

    // Record k of `slot` written by `w` from `f`.
    template <typename Fields, typename Writer>
    void put(int slot, long k, const Fields& f, Writer w) {
        archive_.O(slot);
        archive_.get(slot, k);
        w(f, archive_.buffer(slot));
        archive_.put(slot, k);
        archive_.close(slot);
    }

private:
    std::string program_;
    testsupport::WorkAndRoot folders_;
    archives::Archive archive_;
};

}  // namespace qira::oilregister::testing
