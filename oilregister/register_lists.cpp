// The article and party lists of the register's movement forms.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "framework/windows.h"
#include "oilregister/register_program.h"
#include "parties/party_counts.h"
#include "reflists/pick.h"

namespace qira::oilregister {

using archives::fit;
using framework::format_mask;

namespace {

// Character 179 is the vertical box line of the DOS code pages. Rows and titles both join their
// columns with it, so the title's lines continue down the list.
const std::string kBar(1, static_cast<char>(179));

}  // namespace

// The full-height list of the register's pick lists, fitted to its rows.
int register_pick(console::Console& console, const std::vector<std::string>& rows, int sort, std::string_view title) {
    framework::WindowDescriptor w;
    reflists::set_code_list_window(w);
    return framework::SCELTA(console, rows, 1, static_cast<std::int16_t>(sort), w, title, 0,
                             console::make_attr(15, 1));
}

// 4100: movements 1 to `count` with their parties; the chosen movement's number.
int RegisterProgram::r4100(long count) {
    trace.enter(4100);
    std::vector<std::string> rows;
    archives::Morego m;
    // Each record gives one row, cancelled ones included, so row i stands for movement i. Leaving
    // a record out would shift the later rows against the movement numbers.
    for (long i = 1; i <= count; ++i) {
        archive.get(archives::Morego_slot, i);
        archives::L_84(archive.buffer(archives::Morego_slot), m);
        // A code of 0 gets a blank name without touching the party files. For the others
        // party_name may switch slot 2 between customers and suppliers; the movement is already
        // decoded into m by then.
        const long party = archives::whole(m.reg_party_code.text);
        const std::string name = party > 0 ? party_name(party) : std::string(30, ' ');
        // The widths here must equal those of the titles below, or the columns drift apart. The
        // party takes 4 + 1 + 15 = 20 characters, as its title does with its blanks; the quantity
        // takes 1 + 6 + 2 = 9, the length of "Quantita'".
        rows.push_back(format_mask("####", static_cast<int>(i)) + kBar + framework::DATBAR(m.reg_operation_date) +
                       kBar + fit(m.reg_document_number, 5) + kBar + framework::DATBAR(m.reg_document_date) + kBar +
                       format_mask("####", static_cast<int>(party)) + " " + fit(name, 15) + kBar + " " +
                       fit(m.reg_movement_kind, 1) + " " + kBar + fit(m.reg_operation_code, 5) + kBar + " " +
                       format_mask("######", m.reg_bulk_kg.value) + "  " + kBar + " " + fit(m.reg_category, 2) +
                       " " + kBar + " " + fit(m.reg_cold_extracted, 1) + " " + kBar + " " + fit(m.reg_organic, 1) +
                       " " + kBar + fit(m.reg_lot, 10) + kBar + fit(m.reg_tank, 4) + kBar + fit(m.reg_end_tank, 4) +
                       kBar + fit(m.reg_other_plant, 9) + kBar + fit(m.reg_send_to_registry, 1));
    }
    std::string title;
    for (const char* t : {"Prog", "Data Mov", "N.Doc", "Data Doc", " Cliente/Fornitore  ", "C/S", "C.Ope",
                          "Quantita'", "Cat", "Fre", "Bio", "Lotto     ", "Cis ", "Dest", "Stab      ", "I"})
        title += (title.empty() ? "" : kBar) + t;
    show_bar(bars_.cancel);
    return register_pick(console, rows, 0, title);
}

// 6000: the articles with their stock, in the order of the key's column.
int RegisterProgram::r6000(int key) {
    trace.enter(6000);
    show_bar(bars_.empty);
    std::vector<std::string> rows;
    archives::Artico a;
    for (long k = 1; k <= articles_; ++k) {
        archive.get(archives::Artico_slot, k);
        archives::L_6(archive.buffer(archives::Artico_slot), a, stock_.layout);
        // extra_quantity_ is indexed by article number. An article beyond its end counts as having
        // no extra quantity, so the vector is not read past its last entry.
        const float extra = static_cast<size_t>(k) < extra_quantity_.size() ? extra_quantity_[k] : 0.0f;
        const float stock = extra + a.art_stock_initial.value + a.art_stock_loaded.value - a.art_stock_unloaded.value;
        const std::string alt2 = fit(a.art_alt_code2, 15), description = fit(a.art_description, 55),
                          alt = fit(a.art_alt_code, 20);
        const std::string tail = kBar + format_mask("###,###", stock) + kBar + format_mask("#####", static_cast<int>(k));
        // The pressed key's column leads because the list is ordered by its row text. The article
        // number stays in the tail, readable whatever the order.
        if (key == 7) {
            rows.push_back(alt2 + kBar + description + kBar + alt + tail);
        } else if (key == 8) {
            rows.push_back(description + kBar + alt + kBar + alt2 + tail);
        } else {
            rows.push_back(alt + kBar + description + kBar + alt2 + tail);
        }
    }
    // These three choices repeat the column order of the rows above and must change with it: F8
    // gives description, alternative code, second alternative code.
    const char* first = key == 7 ? "Codice Alter 2" : key == 8 ? "Descrizione" : "Codice Alternativo";
    const char* second = key == 7 || key == 9 ? "Descrizione" : "Codice Alternativo";
    const char* third = key == 7 ? "Codice Alternativo" : "Codice Alter 2";
    return register_pick(console, rows, 1,
                std::string(first) + kBar + second + kBar + third + kBar + "Esisten" + kBar + "Codice");
}

// 6200: the customers, or the suppliers when the base is 9000, by name (F8)
// or by alternative code (F9); the chosen party's number.
int RegisterProgram::r6200(long base, int key) {
    trace.enter(6200);
    long count = 0;
    if (base >= 9000) {
        open_parties(2);
        // The fresh count is also kept in the member, so a party created since the start is both
        // listed here and accepted by party_code_known. The right type must be open before the
        // records are read, since customers and suppliers share slot 2.
        count = suppliers_ = partydesk::read_party_count(archive, 2);
    } else {
        open_parties(1);
        count = customers_ = partydesk::read_party_count(archive, 1);
    }
    std::vector<std::string> rows;
    archives::Party p;
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::Party_slot, k);
        archives::L_2(archive.buffer(archives::Party_slot), p);
        const std::string name = fit(p.party_name, 40), alt = fit(p.party_alt_code, 10);
        // k is the party's own number within its type: supplier 12 is listed as 12, while a
        // movement holds 9012.
        const std::string tail = kBar + fit(p.party_town, 40) + kBar + format_mask("####", static_cast<int>(k));
        rows.push_back(key == 9 ? alt + kBar + name + tail : name + kBar + alt + tail);
    }
    return register_pick(console, rows, 1, "");
}

}  // namespace qira::oilregister
