// The received orders loaded as customer orders ("OC"): each order not
// loaded before becomes one document with a line per order line. An order
// is loaded whole under the lock of its mark in INDOCLI: the mark is read
// again there, the document's numbers are taken under the counters' lock,
// the records written, and the mark set before the lock goes; so an order
// is never loaded twice, by a second terminal or by a run that stopped
// half-way, and no other writer's document or counter is overwritten.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "programs/relaydesk/order_file.h"

namespace qira::relaydesk {

struct LoadReport {
    long inserted = 0;
    long already_loaded = 0;           // orders marked before
    std::vector<std::string> refused;  // "Ordine 7: ..." for each order left out
};

// Opens the files it needs in `archive` (its codes set by the caller) and
// closes them after. `progress` is told the file line reached and the line
// count after each order. A failed write stops the load with DataFileError;
// the orders loaded until then keep their marks. `whole`, when given, runs
// the writes of each order (numbers, document, mark) so that they are whole
// or absent.
LoadReport load_orders(archives::Archive& archive, const OrderFile& file,
                       const std::function<void(long line, long lines)>& progress = {},
                       const std::function<void(const std::function<void()>&)>& whole = {});

}  // namespace qira::relaydesk
