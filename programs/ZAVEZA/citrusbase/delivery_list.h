// The season's delivery lists (6200 by key, 6300 for one grower): a line per
// delivery, from the delivery, its grower, product and crate type, valued by
// CALCOLO. The lines are built here for every citrus program that lists
// deliveries; showing them is the program's.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::citrus {

// A delivery as the lists read it: the record and what its lines show of
// the records its codes name (blank for a code of 0).
struct ListedDelivery {
    long number = 0;
    archives::Movagr fields;
    std::string grower_name;
    std::string grower_alt_code;
    std::string product_description;
    float crate_kg = 0;
};

// A code right-aligned in `width` positions; a longer one keeps all its
// digits.
std::string code_text(long code, size_t width);

// The line of the delivery for search key 6 to 9 (9 for any other key).
std::string delivery_row(int key, const ListedDelivery& d);
// The list's heading for search key 6 to 9.
std::string delivery_heading(int key);

// The lines of deliveries 1 to `count` for search key `key` (6200), in
// record order, so that a line's place is its delivery's number. Each
// delivery is looked at in place in MOVAGR, and each grower, product and
// crate type read once, when a delivery first names it: the next list sees
// every change. Slots 2, 6, 302 and 310 must be open. A delivery whose
// weights CALCOLO refuses throws its std::range_error.
std::vector<std::string> delivery_rows(archives::Archive& archive, int key, long count);
// The lines (key 9) of grower `grower`'s deliveries among 1 to `count`, in
// record order (6300); empty when he has none.
std::vector<std::string> grower_delivery_rows(archives::Archive& archive, long grower, long count);

}  // namespace qira::citrus
