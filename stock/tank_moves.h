// The tank movements of MOVCIST: how many there are, the number a new one
// takes, and what each one does to its tank. The tank program posts them and
// the tank check counts them again, so both read them here.
#pragma once

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::stock {

// The movements to read: the larger of the INCIST count and the records in
// MOVCIST (one file for every year, while INCIST starts again each year).
long tank_movement_count(archives::Archive& archive);

// The number of a new movement, taken under the lock of INCIST record 1:
// one above both the count and the file's records.
long take_tank_movement_number(archives::Archive& archive);

// A movement's effect on its tank: a load ("CA") or an unload ("SC") of kg.
struct TankMoveEffect {
    long tank = 0;  // 0: the movement moves no tank
    char kind = ' ';  // 'C' load, 'S' unload
    float kg = 0;
};
TankMoveEffect tank_move_effect(const archives::Movcist& move);

}  // namespace qira::stock
