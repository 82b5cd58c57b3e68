// The pomace intake movements (MOVS) and the daily pomace processing
// figures (LAVS) of an export period as rows of the row table.
#pragma once

#include <string>

#include "archives/archive.h"
#include "oilregister/register_pass.h"
#include "oilregister/row_table.h"

namespace qira::oilregister {

// The season code (two two-digit years, "1415") of the season a DDMMYY date
// lies in: from 1 September to 31 August.
std::string pomace_season(const std::string& ddmmyy);

// Both pomace passes over the files of the season the period starts in
// (opened under that season's code, the archive's own season restored
// after). Returns the rows added.
long rows_from_pomace(archives::Archive& archive, const ExportPeriod& period, RowTable& table);

}  // namespace qira::oilregister
