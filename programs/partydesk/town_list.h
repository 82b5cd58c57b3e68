// The rows of the town list: one for each record the town table holds,
// the town's first 49 characters, province, region, postal code, ISTAT and
// cadastral code between frame bars, in the table's order (row i is
// record i + 1).
#pragma once

#include <string>
#include <vector>

#include "archives/datafile.h"

namespace qira::partydesk {

std::vector<std::string> town_rows(const archives::DataFile& table);

}  // namespace qira::partydesk
