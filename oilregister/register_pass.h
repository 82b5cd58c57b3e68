// The register movements of an export period as rows of the row table.
#pragma once

#include <string>

#include "archives/archive.h"
#include "oilregister/row_table.h"

namespace qira::oilregister {

// The period of a run, both ends DDMMYY and included.
struct ExportPeriod {
    std::string from, to;
    bool contains(std::string_view ddmmyy) const;
};

// Every movement 1 to the register counter (read now, so movements saved
// since the program started count) whose send flag is not "N" and whose
// date lies in the period becomes one row. Slots 84 and 4 are opened when
// they are not. Returns the rows added.
long rows_from_register_moves(archives::Archive& archive, const ExportPeriod& period, RowTable& table);

}  // namespace qira::oilregister
