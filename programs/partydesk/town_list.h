// The rows of the town list: one for each record the town table holds,
// the town's first 49 characters, province, region, postal code, ISTAT and
// cadastral code between frame bars; `towns` gets the records unpacked in
// the same order.
#pragma once

#include <string>
#include <vector>

#include "archives/datafile.h"
#include "archives/layouts.h"

namespace qira::partydesk {

std::vector<std::string> town_rows(const archives::DataFile& table, std::vector<archives::ComInps>& towns);

}  // namespace qira::partydesk
