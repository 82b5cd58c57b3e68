// The town list of the contact card: one line per record of the town table,
// and the fields a chosen town gives the contact.
#pragma once

#include <string>
#include <vector>

#include "archives/datafile.h"
#include "archives/layouts.h"
#include "programs/addrbook/book.h"

namespace qira::addrbook {

// The town's first 49 characters and its columns "Zon", "Addiz", province,
// region, postal code, ISTAT and cadastral code, between frame bars.
std::string town_line(const archives::Record& record);
// One line for each record the table holds.
std::vector<std::string> town_lines(const archives::DataFile& table);
// Town, province and postal code of the contact from town record `record`.
void take_town(const archives::Record& record, Contact& contact);

}  // namespace qira::addrbook
