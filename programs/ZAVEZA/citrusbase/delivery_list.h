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

// A delivery as the lists read it: the record and the records its codes
// name (empty ones for a code of 0).
struct ListedDelivery {
    long number = 0;
    archives::Movagr fields;
    archives::Party grower;
    archives::Artico product;
    archives::Cestel crate;
};

// A code right-aligned in `width` positions; a longer one keeps all its
// digits.
std::string code_text(long code, size_t width);

// The line of the delivery for search key 6 to 9 (9 for any other key).
std::string delivery_row(int key, const ListedDelivery& d);
// The list's heading for search key 6 to 9.
std::string delivery_heading(int key);

// Delivery k read with its grower, product and crate type; slots 2, 6, 302
// and 310 must be open.
ListedDelivery read_listed_delivery(archives::Archive& archive, long k);

}  // namespace qira::citrus
