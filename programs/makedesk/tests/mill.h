// A small mill for the production tests: extra-virgin oil in bulk (article
// 1, "SEE") in tank 1, bottles, caps, labels and capsule film, and the
// packaged article 5 "OLIO EVO 0.75L" ("CEE", 0.75 l a piece) made of them;
// article 6 is the 1-litre extra-virgin article of the settings. Work date
// 14/02/25, lot type 1, six documents and 41 operations already numbered.
// MillWalk starts makedesk on it in tmux to its main screen.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "programs/makedesk/production_record.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::makedesk::testing {

namespace fs = std::filesystem;
using namespace archives;

inline Num num(const std::string& text) { return Num{text, read_single(text)}; }

// A production of `pieces` of article 5 on `date` (DDMMYY), its lot and
// tank as typed.
inline Production bottling(long pieces, const std::string& date, const std::string& lot = "",
                           const std::string& tank = "") {
    Production p;
    p.article = 5;
    p.pieces = pieces;
    p.date = date;
    p.lot = lot;
    p.tank_text = tank;
    return p;
}

class Mill {
public:
    explicit Mill(std::string_view name = "qira-makedesk") : folders_(name) {
        archive_.codes() = Codes{"25", "DAT", "DAT", "", "", "", ""};
        Data d;
        d.work_date = "140225";
        put(Data_slot, 1, d, W_61);
        PartyCounters c;
        c.party_count = num("1");
        put(PartyCounters_slot, 1, c, W_1);
        archive_.set_party_type(1);
        Party p;
        p.party_name = "ROSSI MARIO";
        put(Party_slot, 1, p, W_2);
        Param s;
        s.par_lot_pattern = "1";
        s.par_number_161 = num("6");
        s.par_mod_oil_packing = "S";  // the tank check at exit
        put(Param_slot, 1, s, W_7);
        Indart n;
        article(1, "OLIO EVO SFUSO", "SEE", "KG", "5000", "4", "");
        article(2, "BOTTIGLIA 0.75", "", "PZ", "50", ".3", "");
        article(3, "TAPPO", "", "PZ", "1000", ".05", "");
        article(4, "ETICHETTA", "", "PZ", "1000", ".02", "");
        article(5, "OLIO EVO 0.75L", "CEE", "PZ", "", "", ".75");
        article(6, "OLIO EVO 1L", "CEE", "PZ", "", "", "1");
        article(7, "FILM CAPSULA", "", "MT", "1000", ".1", "");
        n.article_count = num("7");
        put(Indart_slot, 1, n, W_5);
        component(5, 1, 1, ".687");
        component(5, 2, 2, "1");
        component(5, 3, 3, "1");
        component(5, 4, 4, "1");
        component(5, 5, 7, ".3");
        Incist i;
        i.tank_count = num("1");
        put(Incist_slot, 1, i, W_81);
        Cister t;
        t.tank_description = "CISTERNA EVO";
        t.tank_opening_kg = num("4000");
        t.tank_category = num("2");
        put(Cister_slot, 1, t, W_82);
        Indfat f;
        f.doc_count = "6";
        f.last_invoice_no = "12";
        f.production_count = "0";
        f.last_lot_no = num("0");
        f.absolute_index = num("41");
        put(Indfat_slot, 1, f, W_11);
        archive_.close_all();
    }

    void setting(const std::function<void(Param&)>& change) {
        Param s = get<Param>(Param_slot, 1, L_7);
        change(s);
        put(Param_slot, 1, s, W_7);
        archive_.close_all();
    }

    // Production k written whole; the production counter raised to k.
    void store_production(long k, const Production& p) {
        const long count = std::max(k, std::atol(counters().production_count.c_str()));
        archive_.O(Produ_slot);
        write_production(archive_, k, p);
        set_counter(archive_, Indfat_slot, 1, "production_count", count);
        archive_.close_all();
    }

    fs::path work() const { return folders_.work(); }
    fs::path root() const { return folders_.root(); }

    template <typename Fields, typename Reader>
    Fields get(int slot, long k, Reader reader) {
        archive_.close_all();
        archive_.O(slot);
        archive_.get(slot, k);
        Fields f;
        reader(archive_.buffer(slot), f, LayoutContext{});
        archive_.close_all();
        return f;
    }
    std::string bytes(int slot, long k) {
        archive_.close_all();
        archive_.O(slot);
        archive_.get(slot, k);
        std::string b = archive_.buffer(slot).bytes();
        archive_.close_all();
        return b;
    }
    Artico article(long k) { return get<Artico>(Artico_slot, k, L_6); }
    Produ production(long k) {
        LayoutContext context;
        context.date_sort_number = [](std::string_view) { return 0.0f; };
        archive_.close_all();
        archive_.O(Produ_slot);
        archive_.get(Produ_slot, k);
        Produ p;
        L_24(archive_.buffer(Produ_slot), p, context);
        archive_.close_all();
        return p;
    }
    Indfat counters() { return get<Indfat>(Indfat_slot, 1, L_11); }
    Archive& archive() { return archive_; }

    template <typename Fields, typename Writer>
    void put(int slot, long k, const Fields& f, Writer w) {
        archive_.O(slot);
        archive_.get(slot, k);
        w(f, archive_.buffer(slot));
        archive_.put(slot, k);
    }

private:
    void article(long k, const std::string& name, const std::string& register_code, const std::string& unit,
                 const std::string& stock, const std::string& cost, const std::string& conversion) {
        Artico a;
        a.art_description = name;
        a.art_register_code = register_code;
        a.art_unit = unit;
        a.art_stock_initial = num(stock);
        a.art_last_cost = NumD{cost, read_number(cost)};
        a.art_conversion = num(conversion);
        put(Artico_slot, k, a, W_6);
    }
    void component(long article, int slot, long component, const std::string& quantity) {
        Compo c;
        c.comp_article = num(std::to_string(component));
        c.comp_qty = num(quantity);
        put(Compo_slot, (article - 1) * 15 + slot, c, W_3);
    }

    testsupport::WorkAndRoot folders_;
    Archive archive_;
};

// The walks of makedesk on a mill: skipped without tmux, a failure where
// makedesk is not built.
class MillWalk : public testsupport::ProgramWalk {
protected:
    MillWalk() : ProgramWalk("makedesk") {}

    // makedesk in a session of its own on `mill`, to its main screen;
    // `environment` adds NAME=value settings, `root` stands for another
    // terminal's root beside the mill's.
    ::testing::AssertionResult open(const Mill& mill, const testsupport::TmuxSession& s,
                                    const std::vector<std::string>& environment = {},
                                    const fs::path& root = {}) const {
        struct Terminal {
            fs::path work_, root_;
            fs::path work() const { return work_; }
            fs::path root() const { return root_; }
        };
        std::vector<std::string> options{"-e", "QIRA_BIN_DIR=" + std::string(QIRA_BIN_DIR)};
        for (const std::string& setting : environment) options.insert(options.end(), {"-e", setting});
        if (!start(s, Terminal{mill.work(), root.empty() ? mill.root() : root}, 120, 50, options))
            return ::testing::AssertionFailure() << "makedesk did not start";
        if (!s.shows("Crea MovMa")) return ::testing::AssertionFailure() << "no main screen\n" << s.screen();
        return ::testing::AssertionSuccess();
    }
};

}  // namespace qira::makedesk::testing
