/*
 * Turns one register movement into tank effects by its kind; an unknown kind gives an empty list.
 */
#include "stock/register_effects.h"

#include "stock/counters.h"

namespace qira::stock {

std::vector<TankEffect> register_move_tank_effects(const archives::Morego& move) {
    std::vector<TankEffect> effects;
    const float kg = move.reg_bulk_kg.value;
    const long first = whole(move.reg_tank), second = whole(move.reg_end_tank);
    auto add = [&](long tank, char kind, const std::string& category) {
        if (tank > 0) effects.push_back({tank, kind, kg, category});
    };
    const std::string& kind = move.reg_movement_kind;
    if (kind == "C") {
        add(first, 'C', move.reg_category);
    } else if (kind == "S") {
        add(first, 'S', move.reg_category);
    } else if (kind == "X") {
        // Unload first, then load: 500 kg from tank 3 to tank 7 give S on 3 and C on 7, each of
        // 500.
        add(first, 'S', move.reg_category);
        add(second, 'C', move.reg_end_category);
    }
    return effects;
}

}  // namespace qira::stock
