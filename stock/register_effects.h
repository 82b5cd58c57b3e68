// What a register movement does to the tanks, decided once for the tank
// stock check and for the register program's save and cancel: a load ("C")
// or an unload ("S") of its tank, or for a transformation ("X") an unload of
// its tank and a load of its end tank; bulk kilograms only, as packed oil is
// not in a tank.
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"

namespace qira::stock {

struct TankEffect {
    long tank = 0;
    char kind = 'C';  // 'C' load, 'S' unload
    float kg = 0;
    std::string category;
};

// In the order the check lists them; tanks of 0 or less are left out.
std::vector<TankEffect> register_move_tank_effects(const archives::Morego& move);

}  // namespace qira::stock
