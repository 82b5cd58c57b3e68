// The pick lists of the tank program: tanks, customers and suppliers, and
// the movements in four orders. Each returns the chosen record number, or -1.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/tankdesk/screen_text.h"
#include "programs/tankdesk/tankdesk.h"
#include "stock/tank_moves.h"

namespace qira::tankdesk {

using archives::fit;
using archives::trim;
using framework::format_mask;

namespace {

// Function key numbers, consecutive so that r6300 can turn the key into an index of its titles.
constexpr int kF6 = 6, kF7 = 7, kF8 = 8;

framework::WindowDescriptor tank_list_window() { return framework::list_window(1, 1, 50, 0, 0); }

framework::WindowDescriptor party_list_window() { return framework::pick_window(1, 1, 45, 0); }

}  // namespace

// 5900: the customer and supplier texts, built once.
void TankDesk::r5900() {
    // Fills both lists in record order, party k at k - 1. r6200 relies on this, as it takes the
    // chosen row's position for the party number.
    trace.enter(5900);
    for (int type : {1, 2}) {
        std::vector<std::string>& texts = type == 1 ? customer_texts_ : supplier_texts_;
        const long count = type == 1 ? customers_ : suppliers_;
        // Cleared first, so that a second call rebuilds the list instead of doubling it.
        texts.clear();
        // Customers and suppliers are both read through Party_slot, so the right type must be
        // opened before its records are fetched.
        open_parties(type);
        for (long k = 1; k <= count; ++k) {
            archive.get(archives::Party_slot, k);
            archives::Party p;
            archives::L_2(archive.buffer(archives::Party_slot), p);
            texts.push_back(fit(p.party_name, 40) + " " + fit(p.party_name2, 40) + " " +
                            format_mask("####", static_cast<int>(k)));
        }
    }
}

// 6000: the tanks.
long TankDesk::r6000() {
    trace.enter(6000);
    std::vector<std::string> rows;
    // The count is taken once, before the loop; the rows go in from tank 1 up, so row t is tank t.
    for (long t = 1, count = tank_count(); t <= count; ++t) {
        archive.get(archives::Cister_slot, t);
        archives::Cister c;
        archives::L_82(archive.buffer(archives::Cister_slot), c);
        rows.push_back(format_mask("####", static_cast<int>(t)) + kBar + fit(c.tank_description, 30) + " " +
                       fit(c.tank_note1, 30) + kBar + format_mask("###,###,###", c.tank_capacity.value) + kBar + " " +
                       fit(c.tank_lot_year, 2) + "  " + kBar + format_mask("####", static_cast<int>(archives::whole(c.tank_lot_number.value))));
    }
    return framework::SCELTA(console, rows, 1, 1, tank_list_window(),
                             "Cod" + kBar + "Cisterna                       Note                          " + kBar +
                                 "Capacita'  " + kBar + "Lotto" + kBar + "Progr",
                             0, 207);
}

// 6200: the suppliers when the typed code is above 8999, else the
// customers; the chosen party's own code.
long TankDesk::r6200(long typed) {
    trace.enter(6200);
    // Codes from 9000 up belong to the suppliers: typing 9000 opens their list, 8999 still the
    // customers'.
    const bool suppliers = typed > 8999;
    const std::vector<std::string>& texts = suppliers ? supplier_texts_ : customer_texts_;
    const int chosen = framework::SCELTA(console, texts, 1, 1, party_list_window(), "", 0, 79);
    // Zero or less from the list means nothing was chosen, and must not reach the sum below, where
    // it would look like a code such as 9000.
    if (chosen <= 0) return -1;
    // The 9000 is added back for suppliers: the third customer gives 3, the third supplier 9003.
    return (suppliers ? 9000 : 0) + chosen;
}

// 6300: the movements, ordered by lot (F6), tank (F7), party (F8) or number (F9).
long TankDesk::r6300(int key) {
    trace.enter(6300);
    const long count = stock::tank_movement_count(archive);
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(count));
    // One element more than the tanks, so that a tank's number is its index; element 0 stays
    // empty.
    std::vector<std::string> tank_names(static_cast<size_t>(tank_count() + 1));
    // The tank names are read once here, so the loop over the movements needs no tank record for
    // each row.
    for (size_t t = 1; t < tank_names.size(); ++t) {
        archive.get(archives::Cister_slot, static_cast<long>(t));
        archives::Cister c;
        archives::L_82(archive.buffer(archives::Cister_slot), c);
        tank_names[t] = c.tank_description;
    }
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::Movcist_slot, k);
        archives::Movcist m;
        archives::L_85(archive.buffer(archives::Movcist_slot), m);
        const long tank = archives::whole(m.tank_move_tank);
        // A movement may carry no tank or a number beyond the present tanks; its name is then left
        // blank, at full width, instead of indexing outside the list.
        const std::string tank_name =
            fit(tank > 0 && tank < static_cast<long>(tank_names.size()) ? tank_names[static_cast<size_t>(tank)] : "", 15);
        const long code = archives::whole(m.tank_move_party);
        std::string name = party_name(code);
        if (name.empty()) name = std::string(20, ' ');
        const std::string number = format_mask("####", static_cast<int>(k));
        // A blank date does not go through DATBAR; eight blanks hold its column so the rest of the
        // row stays in line.
        const std::string date = trim(m.tank_move_date).empty() ? std::string(8, ' ') : framework::DATBAR(m.tank_move_date);
        const std::string acidity = format_mask("####.##", archives::read_single(m.tank_move_acidity));
        const std::string kg = format_mask("######", archives::read_single(m.tank_move_kg));
        const std::string price = format_mask("##,###.##", archives::read_single(m.tank_move_price_per_kg));
        const std::string party4 = format_mask("####", static_cast<int>(code));
        const std::string kind = fit(m.tank_move_kind, 2);
        std::string row;
        // The key decides which column leads and how far the party's name is cut. With each bar as
        // one column, all four layouts come to 76: the lot order spends 12 on the lot, so it
        // shortens the name to 10 and leaves out the price.
        if (key == kF6)
            row = fit(m.tank_move_lot, 12) + kBar + tank_name + kBar + number + kBar + kind + kBar + date + kBar + party4 +
                  " " + fit(name, 10) + kBar + acidity + kBar + kg;
        else if (key == kF7)
            row = tank_name + kBar + number + kBar + kind + kBar + date + kBar + party4 + " " + fit(name, 13) + kBar +
                  acidity + kBar + kg + kBar + price;
        else if (key == kF8)
            row = fit(name, 13) + " " + party4 + kBar + number + kBar + kind + kBar + date + kBar + tank_name + kBar +
                  acidity + kBar + kg + kBar + price;
        else
            row = number + kBar + kind + kBar + date + kBar + tank_name + kBar + party4 + " " + fit(name, 13) + kBar +
                  acidity + kBar + kg + kBar + price;
        // Rows are added in movement order whatever the key, so row k is movement k when the list
        // is handed to SCELTA.
        rows.push_back(row);
    }
    // One title for each layout, in the order F6, F7, F8, F9. A column moved or resized in a row
    // above must change in its title too.
    const std::string titles[] = {
        "Lotto       " + kBar + "Cisterna       " + kBar + " Cod" + kBar + "Tp" + kBar + "Data    " + kBar +
            "Cliente / Forn." + kBar + "Acidit\x85" + kBar + "Kg.   ",
        "Cisterna       " + kBar + " Cod" + kBar + "Tp" + kBar + "Data    " + kBar + "Cliente / Fornitor" + kBar +
            "Acidit\x85" + kBar + "Kg.   " + kBar + "Prezzo",
        "Cliente / Fornitor" + kBar + " Cod" + kBar + "Tp" + kBar + "Data    " + kBar + "Cisterna       " + kBar +
            "Acidit\x85" + kBar + "Kg.   " + kBar + "Prezzo",
        " Cod" + kBar + "Tp" + kBar + "Data    " + kBar + "Cisterna       " + kBar + "Cliente / Fornitor" + kBar +
            "Acidit\x85" + kBar + "Kg.   " + kBar + "Prezzo"};
    // The key must be 6 to 9: F6 gives title 0 and F9 title 3. The last branch above takes any
    // other key as F9, but this index does not.
    return framework::SCELTA(console, rows, 1, 1, party_list_window(), titles[key - kF6], 0, 79);
}

}  // namespace qira::tankdesk
