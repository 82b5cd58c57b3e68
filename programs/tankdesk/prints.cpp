/*
 * Builds the text of two prints as vectors of lines, from tank and movement records already read
 * by the caller. The stock situation gathers the purchase prices per tank first and then writes
 * the tanks with weighted totals; the movement card goes through the movements of one tank and
 * keeps running sums. In both, a line counter at 0 means that a page heading is due, and a form
 * feed stands as a line of its own at the end of a page.
 */
#include "programs/tankdesk/prints.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "stock/tank_moves.h"

namespace qira::tankdesk {

using archives::fit;
using framework::format_mask;

namespace {

const std::string kFormFeed = "\f";
// The limit is tested after an entry is written. In the stock situation a page starts at 4 and a
// tank adds 2, so it closes at 62 with 29 tanks; in the movement card it starts at 10 and closes
// at 61 with 51 movements.
constexpr int kPageLines = 60;

// The tank's own stock (the oil-mill quantity is not counted in the prints).
float own_stock(const archives::Cister& t) {
    // An opening of 1000 kg with 500 loaded and 300 unloaded gives 1200 kg.
    return t.tank_opening_kg.value + t.tank_load_kg.value - t.tank_unload_kg.value;
}

// An average weighted by kilos: 100 kg at 4 and 300 kg at 6 make 2200 over 400, so 5.50. With no
// kilos it is 0 instead of a division by zero.
struct PriceSums {
    float amount = 0, kg = 0;
    float average() const { return kg != 0 ? amount / kg : 0; }
};

}  // namespace

std::vector<std::string> stock_situation(const std::vector<archives::Cister>& tanks,
                                         const std::vector<archives::Movcist>& moves, std::string_view work_date) {
    // One pass over the movements for the loads' prices of every tank.
    std::vector<PriceSums> prices(tanks.size() + 1);
    for (const archives::Movcist& m : moves) {
        const stock::TankMoveEffect e = stock::tank_move_effect(m);
        // The vector is indexed by tank number and has one place more than there are tanks. A
        // movement naming a tank beyond the list is skipped, as it would fall outside; place 0 is
        // not read below.
        if (e.kind != 'C' || e.tank > static_cast<long>(tanks.size())) continue;
        prices[static_cast<size_t>(e.tank)].amount += archives::read_single(m.tank_move_price_per_kg) * e.kg;
        prices[static_cast<size_t>(e.tank)].kg += e.kg;
    }
    const std::string border = "+---------------------+------------+----------+------------+-----------------+";
    std::vector<std::string> out;
    int counter = 0;
    float stock_total = 0, value_total = 0, acidity_stock = 0;
    for (size_t i = 0; i < tanks.size(); ++i) {
        const archives::Cister& t = tanks[i];
        // The heading waits until there is a tank to write under it, so a page that fills up
        // exactly is not followed by an empty heading. With no tanks, only the totals come out.
        if (counter == 0) {
            out.push_back(" SITUAZIONE MAGAZZINO alla data " + framework::DATBAR(work_date));
            out.push_back(border);
            out.push_back("|Cisterna             |Esistenza Kg| Acidita' |Valore Euro |Note             |");
            out.push_back(border);
            counter = 4;
        }
        const float stock = own_stock(t);
        const float acidity = archives::read_single(t.tank_acidity);
        // The whole stock, opening quantity included, is valued at the average price of the loads.
        // A tank with no loads therefore shows a value of 0.
        const float value = stock * prices[i + 1].average();
        out.push_back("|" + format_mask("####", static_cast<int>(i + 1)) + " " +
                      fit(std::string_view(t.tank_description).substr(0, 15), 15) + " |" +
                      format_mask("###,###,###", stock) + " |  " + format_mask("##.####", acidity) + " |" +
                      format_mask("####,###.##", value) + " |" +
                      fit(std::string_view(t.tank_note1).substr(0, 17), 17) + "|");
        out.push_back(border);
        counter += 2;
        if (counter > kPageLines) {
            counter = 0;
            out.push_back(kFormFeed);
        }
        stock_total += stock;
        // Multiplied by the stock so that the total line can show a weighted mean: 1000 kg at 0.4
        // and 3000 kg at 0.8 give 2800 over 4000, so 0.7.
        acidity_stock += acidity * stock;
        value_total += value;
    }
    // With no stock at all there is no average acidity to print.
    const std::string average =
        stock_total != 0 ? format_mask("##.####", acidity_stock / stock_total) : std::string(7, ' ');
    out.push_back(" TOTALI............... " + format_mask("###,###,###", stock_total) + "    " + average + "  " +
                  format_mask("####,###.##", value_total));
    out.push_back(kFormFeed);
    return out;
}

std::vector<std::string> movement_card(long tank_number, const archives::Cister& tank,
                                       const std::vector<archives::Movcist>& moves,
                                       const std::function<std::string(long)>& party_name,
                                       std::string_view work_date) {
    const std::string border2 = "+----------+----------+----------+----------+----------+--------------+--------+";
    const std::string border3 =
        "+--------+----------------------------+-------+-------+-+--------+---------+-----------+";
    const float stock = own_stock(tank);
    const float capacity = tank.tank_capacity.value;
    std::vector<std::string> out;
    int counter = 0;
    float loaded = 0, unloaded = 0;
    PriceSums price;
    // Captures by reference, so it prints the average of the loads added up to the moment it is
    // called. It belongs after the tank's last movement.
    auto price_line = [&] {
        out.push_back(" Prezzo medio acquisto: " + format_mask("###,###.##", price.average()) + " x " +
                      "Esistenza Kg: " + format_mask("###,###", stock) + " = Euro " +
                      format_mask("###,###.##", stock * price.average()));
    };
    // Position, counted from 1, of the tank's last movement. It is needed when that movement fills
    // the page: the counter goes back to 0, the closing block after the loop is skipped, and the
    // price line has to be written inside the loop. This happens with exactly 51 movements.
    long last = 0;
    for (size_t k = 0; k < moves.size(); ++k)
        if (archives::whole(moves[k].tank_move_tank) == tank_number) last = static_cast<long>(k) + 1;
    for (size_t k = 0; k < moves.size(); ++k) {
        const archives::Movcist& m = moves[k];
        // Movements of other tanks use no line and do not touch the counter. A tank without
        // movements gives an empty result, with no heading.
        if (archives::whole(m.tank_move_tank) != tank_number) continue;
        if (counter == 0) {
            const char* q = "###,###";
            out.push_back("+------------------------------------------------------------------------------+");
            out.push_back("|SITUAZIONE MAGAZZINO: " + std::string(tank.tank_description) + " (codice:" +
                          format_mask("####", static_cast<int>(tank_number)) + ")  " + framework::DATBAR(work_date) +
                          "  |");
            out.push_back(border2);
            out.push_back("|Inventario|Carico    |Scarico   |Esistenza |Capacita' |Disponibilita'|Acidita'|");
            out.push_back("|  " + format_mask(q, tank.tank_opening_kg.value) + " |  " +
                          format_mask(q, tank.tank_load_kg.value) + " |  " + format_mask(q, tank.tank_unload_kg.value) +
                          " |  " + format_mask(q, stock) + " |  " + format_mask(q, capacity) + " |    " +
                          format_mask(q, capacity - stock) + "   | " +
                          format_mask("##.###", archives::read_single(tank.tank_acidity)) + " |");
            out.push_back(border2);
            out.push_back("");
            out.push_back(border3);
            out.push_back("|  Data  |Cliente                     |Carico |Scarico|T|Acidita'|Prezzo   |Importo    |");
            out.push_back("|Moviment|                   Fornitore|     Kg|     Kg|i|   %    |     x Kg|     Totale|");
            out.push_back(border3);
            counter = 10;
        }
        const float kg = archives::read_single(m.tank_move_kg);
        const float p = archives::read_single(m.tank_move_price_per_kg);
        // A movement that is neither CA nor SC is still listed, with both kilo columns blank, and
        // enters none of the sums.
        const bool load = archives::trim(m.tank_move_kind) == "CA";
        const bool unload = archives::trim(m.tank_move_kind) == "SC";
        const std::string kg_text = format_mask("######", kg);
        if (load) {
            loaded += kg;
            price.amount += p * kg;
            price.kg += kg;
        } else if (unload) {
            unloaded += kg;
        }
        const long party = archives::whole(m.tank_move_party);
        std::string name = party_name(party);
        if (name.empty()) name = std::string(20, ' ');
        out.push_back("|" + (archives::trim(m.tank_move_date).empty() ? std::string(8, ' ')
                                                                       : framework::DATBAR(m.tank_move_date)) +
                      "|" + format_mask("####", static_cast<int>(party)) + " " +
                      fit(std::string_view(name).substr(0, std::min<size_t>(23, name.size())), 23) + "|" +
                      (load ? kg_text : std::string(6, ' ')) + " |" + (unload ? kg_text : std::string(6, ' ')) +
                      " |" + fit(m.tank_move_oil_type, 1) + "|" +
                      format_mask("####.##", archives::read_single(m.tank_move_acidity)) + " |" +
                      format_mask("##,###.##", p) + "|" + format_mask("####,###.##", kg * p) + "|");
        ++counter;
        // The sums are not cleared at the page break, so the totals at the foot of a page cover
        // the card from its beginning. If the first page loads 800 kg and the second 200, the
        // second shows 1000.
        if (counter > kPageLines) {
            out.push_back(border3);
            out.push_back(" TOTALI..................... " + format_mask("######", loaded) + "  " +
                          format_mask("######", unloaded));
            if (static_cast<long>(k) + 1 == last) price_line();
            counter = 0;
            out.push_back(kFormFeed);
        }
    }
    // A counter above 0 means that the last page is still open. When the page was closed inside
    // the loop, the totals and the price line are already written and must not be repeated.
    if (counter > 0) {
        out.push_back(border3);
        out.push_back(" TOTALI............................... " + format_mask("######", loaded) + "  " +
                      format_mask("######", unloaded));
        price_line();
        out.push_back(kFormFeed);
    }
    return out;
}

}  // namespace qira::tankdesk
