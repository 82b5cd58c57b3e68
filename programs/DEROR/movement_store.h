// Writing intake movements: a new one takes its number, its code and its
// load-bill number under the movement count's lock, so that two terminals
// never take the same; the debit totals move by what the movement changed.
#pragma once

#include <string>
#include <string_view>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::deror {

struct NewMovement {
    long number = 0;     // the movement number actually taken
    long code = 0;       // its movement code
    long last_bill = 0;  // the last load-bill number after the save
    std::string refusal; // why nothing was written
};

// Under the INMS lock: MOVS opened again when it was rebuilt meanwhile, the
// count re-read, the shared progressive taken for the code, the movement
// written at count + 1, the count raised, the load-bill counter raised to
// the bill's number. When the progressive is full nothing is written.
NewMovement save_new_movement(archives::Archive& archive, archives::Movs& fields);

// An existing movement written at its number, under the same lock.
void save_movement(archives::Archive& archive, long number, const archives::Movs& fields);

// The debit totals after a save or a cancel: `total` added to `supplier`,
// the movement's earlier total taken off its earlier supplier.
void settle_debits(archives::Archive& archive, long supplier, double total, long earlier_supplier,
                   double earlier_total);

// Every field of the movement blanked but the reason and the movement code.
archives::Movs cancelled(const archives::Movs& fields);

// The movement count set by hand: refused (false) above the records MOVS
// holds or below 0.
bool correct_movement_count(archives::Archive& archive, long count);

// The number of another movement of the season with the same bill number
// (blanks trimmed), or 0.
long movement_with_bill(archives::Archive& archive, std::string_view bill_number, long except_number);

}  // namespace qira::deror
