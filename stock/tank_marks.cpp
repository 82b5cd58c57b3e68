/*
 * Holds the rule for which article a tank takes, and writes the marks that rule reads. The check
 * and the stamp meet in three fields of the tank record, category, organic and cold-extracted:
 * what WRI_CIS stores there is what tank_accepts later compares. CON_CIS only reads, unpacking the
 * record from the slot's buffer and turning the rule's answer into 0 or 1.
 */
#include "stock/tank_marks.h"

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "stock/counters.h"

namespace qira::stock {

using namespace archives;

bool tank_accepts(const Cister& tank, std::string_view article_category, std::string_view article_organic,
                  std::string_view article_cold_extracted, TankUse use) {
    const std::string_view category = trim_view(tank.tank_category.text), organic = trim_view(tank.tank_organic),
                           cold = trim_view(tank.tank_cold_extracted);
    if (category == "S") return true;
    const bool names_nothing = category.empty() && organic.empty() && cold.empty();
    if (names_nothing && use == TankUse::receive) return true;
    if (names_nothing && trim_view(article_category).empty()) return true;  // not oil: nothing to compare
    if (names_nothing) return false;
    // One difference is enough to refuse: a tank marked "2" and "X" turns away an article of
    // category "2" whose organic mark is blank.
    return category == trim_view(article_category) && organic == trim_view(article_organic) &&
           cold == trim_view(article_cold_extracted);
}

int CON_CIS(StockContext& context, long tank, std::string_view article_category, std::string_view article_organic,
            std::string_view article_cold_extracted, TankUse use) {
    context.enter("CON_CIS");
    if (tank <= 0) return 0;  // no tank named
    Archive& a = context.archive;
    a.O(archives::Cister_slot);
    a.get(archives::Cister_slot, tank);
    Cister r;
    L_82(a.buffer(archives::Cister_slot), r);
    return tank_accepts(r, article_category, article_organic, article_cold_extracted, use) ? 0 : 1;
}

// The category stamped is the end category when it reads above 0, else the movement's own; the
// organic and cold-extracted marks have a single value for both ends.
bool WRI_CIS(StockContext& context, const Morego& move) {
    context.enter("WRI_CIS");
    if (move.reg_movement_kind == "S") return false;
    // The end tank wins when there is one, so a transfer from tank 1 to tank 2 stamps 2, while a
    // load with no end tank stamps its own.
    const long second = whole(move.reg_end_tank);
    const long tank = second > 0 ? second : whole(move.reg_tank);
    if (tank <= 0 || tank > read_tank_count(context.archive)) return false;
    // Field by field under the tank record's lock: tankdesk may change the
    // same record's other fields meanwhile.
    const std::string category =
        read_number(move.reg_end_category) > 0 ? move.reg_end_category : move.reg_category;
    Archive& a = context.archive;
    change_field(a, Cister_slot, tank, "tank_category", [&](std::string_view) { return category; });
    change_field(a, Cister_slot, tank, "tank_organic", [&](std::string_view) { return move.reg_organic; });
    change_field(a, Cister_slot, tank, "tank_cold_extracted",
                 [&](std::string_view) { return move.reg_cold_extracted; });
    return true;
}

}  // namespace qira::stock
