// A working folder with a small 2009 oil-register company: customer 1 (with
// its fiscal code and town), bulk article 7, tanks 1 and 2, the document
// counter at 7, work date 02/11/09, the firm's fiscal code and plant. Text
// files are "edited" with true.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::oilbook09::testing {

namespace fs = std::filesystem;
using namespace archives;

class Register09Company {
public:
    Register09Company() {
        fs::create_directories(folders_.root() / "C" / "QIRA");
        archive_.codes() = Codes{"09", "DAT", "DAT", "", "", "", ""};
        Data d;
        d.work_date = "021109";
        put(Data_slot, 1, d, W_61);
        Dikta firm;
        firm.company_name = "OLEIFICIO SOLE";
        firm.company_fiscal_code = "01234567890";
        firm.plant_id = "123";
        firm.sian_pin = "PIN9876543";
        put(Dikta_slot, 1, firm, W_60);
        PartyCounters c;
        c.party_count = Num{"1", 1};
        put(PartyCounters_slot, 1, c, W_1);
        archive_.set_party_type(1);
        Party p;
        p.party_name = "ROSSI MARIO";
        p.party_address = "VIA ROMA 1";
        p.party_town = "BARI";
        p.party_tax_code = "RSSMRA80A01H501U";
        put(Party_slot, 1, p, W_2);
        Indart n;
        n.article_count = Num{"7", 7};
        put(Indart_slot, 1, n, W_5);
        Artico a;
        a.art_description = "OLIO EVO SFUSO";
        a.art_register_code = "SEE";
        put(Artico_slot, 7, a, W_6);
        Incist t;
        t.tank_count = Num{"2", 2};
        put(Incist_slot, 1, t, W_81);
        for (long k : {1L, 2L}) {
            Cister tank;
            tank.tank_description = "CISTERNA " + std::to_string(k);
            put(Cister_slot, k, tank, W_82);
        }
        Record counters(std::string(Indfat_length, ' '));
        counters.set_text(0, 5, "0");
        counters.set_text(97, 6, "42");
        archive_.O(Indfat_slot);
        archive_.buffer(Indfat_slot) = counters;
        archive_.put(Indfat_slot, 1);
        archive_.close_all();
    }

    fs::path work() const { return folders_.work(); }
    fs::path root() const { return folders_.root(); }
    Archive& archive() { return archive_; }
    // The file name of slot n for this company.
    std::string name(int slot) const {
        return archives::file_name(slot, archive_.codes(), slot == Party_slot ? party_stems(1).party : "");
    }
    std::string record(int slot, long k) const {
        return record(name(slot), archives::record_layout(slot).length, k);
    }
    std::string record(const std::string& name, size_t length, long k) const {
        const std::string bytes = testsupport::read_file(name);
        const size_t at = static_cast<size_t>(k - 1) * length;
        return at < bytes.size() ? bytes.substr(at, length) : std::string();
    }

    // oilbook09 in a session of its own on this folder; the suite's own
    // programs are looked for in `tools` when one is given (stand-ins there).
    bool start(const testsupport::TmuxSession& session, const fs::path& tools = {}) const {
        const fs::path bin = fs::path(QIRA_BIN_DIR) / "oilbook09";
        return session.start(120, 50, {bin.string()},
                             {"-c", work().string(), "-e", "QIRA_ROOT=" + root().string(), "-e",
                              "QIRA_BIN_DIR=" + (tools.empty() ? std::string(QIRA_BIN_DIR) : tools.string()), "-e",
                              "VISUAL=true"});
    }

    // Document n: an invoice (or `type`) of customer `party` dated `date`
    // with one bulk line of `qty` kg of article 7, marks "SEE".
    void invoice(long n, long party, const std::string& date, const std::string& qty, const std::string& type = "FT") {
        Intfat h;
        h.doc_party = std::to_string(party);
        h.doc_number = std::to_string(n);
        h.doc_date = date;
        put(Intfat_slot, n, h, [](const Intfat& f, Record& r) { W_12(f, r); });
        Tipfat t;
        t.doc_type = type;
        put(Tipfat_slot, n, t, [](const Tipfat& f, Record& r) { W_9(f, r); });
        put(Datfat_slot, n, Datfat{}, [](const Datfat& f, Record& r) { W_14(f, r); });
        Fattur l;
        l.line_article = "7";
        l.line_qty = Num{qty, static_cast<float>(read_number(qty))};
        put(Fattur_slot, document_line_record(n, 1), l, [](const Fattur& f, Record& r) { W_18(f, r); });
        Fatdor m;
        m.line_oil_kind = "SEE";
        m.line_lot = "CIS1";
        put(Fatdor_slot, document_line_record(n, 1), m, [](const Fatdor& f, Record& r) { W_19(f, r); });
        archive_.O(Indfat_slot);
        archive_.get(Indfat_slot, 1);
        archive_.buffer(Indfat_slot).set_text(0, 5, std::to_string(n));
        archive_.put(Indfat_slot, 1);
        archive_.close(Indfat_slot);
    }

    template <typename Fields, typename Writer>
    void put(int slot, long k, const Fields& f, Writer w) {
        archive_.O(slot);
        archive_.get(slot, k);
        w(f, archive_.buffer(slot));
        archive_.put(slot, k);
        archive_.close(slot);
    }

private:
    testsupport::WorkAndRoot folders_{"qira-oilbook09"};
    Archive archive_;
};

}  // namespace qira::oilbook09::testing
