/*
 * Counts the records of MOVCIST, numbers new ones and turns one into its effect on a tank.
 * Counting and numbering both weigh the count in INCIST record 1 against the records in the file,
 * while tank_move_effect opens nothing and works on a record already read.
 */
#include "stock/tank_moves.h"

#include <algorithm>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::stock {

using namespace archives;

namespace {

long stored_count(Archive& archive) {
    archive.O(Incist_slot);
    archive.get(Incist_slot, 1);
    Incist counts;
    L_81(archive.buffer(Incist_slot), counts);
    return std::max(0L, whole(counts.tank_movement_count.text));
}

}  // namespace

long tank_movement_count(Archive& archive) {
    archive.O(Movcist_slot);
    return std::max(stored_count(archive), archive.file(Movcist_slot).count());
}

long take_tank_movement_number(Archive& archive) {
    archive.O(Movcist_slot);
    archive.O(Incist_slot);
    // With 120 records in MOVCIST the number is at least 121, even when INCIST says 3.
    return take_next(archive, Incist_slot, 1, "tank_movement_count", archive.file(Movcist_slot).count() + 1);
}

TankMoveEffect tank_move_effect(const Movcist& move) {
    TankMoveEffect e;
    const std::string kind = trim(move.tank_move_kind);
    // Any other kind leaves the defaults: tank 0, kind blank, kg 0.
    if (kind != "CA" && kind != "SC") return e;
    e.tank = std::max(0L, whole(move.tank_move_tank));
    e.kind = kind == "CA" ? 'C' : 'S';
    e.kg = read_single(move.tank_move_kg);
    return e;
}

}  // namespace qira::stock
