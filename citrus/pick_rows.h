// The lines and headings of the citrus pick lists of growers (6000),
// products (6400), crate types (6500), carriers (6510), collection centres
// (6520) and towns (6600): one line per record, its code last where it has
// one, for the pick list to sort and show.
#pragma once

#include <string>
#include <vector>

#include "archives/datafile.h"

#include "archives/layouts.h"

namespace qira::citrus {

// Growers by search key 7 (fiscal code), 8 (name) or 9 (alternative code).
std::string grower_row(int key, long code, const archives::Party& grower);
std::string grower_heading(int key);
// Products by key 8 (alternative code first) or 9 (description first).
std::string product_row(int key, long code, const archives::Artico& product);
std::string product_heading(int key);
std::string crate_row(long code, const archives::Cestel& crate);
std::string crate_heading();
std::string carrier_row(long code, const archives::Vettor& carrier);
std::string carrier_heading();
std::string centre_row(long code, const archives::Ceracc& centre);
std::string centre_heading();

// The towns list offers a fixed number of lines, whatever the table holds:
// records past its end show as blank lines.
inline constexpr long town_list_lines = 13728;
std::vector<std::string> town_rows(const archives::DataFile& towns);

}  // namespace qira::citrus
