// The season's delivery lists (6200 by key, 6300 for one grower): a line per
// delivery, from the delivery, its grower, product and crate type, valued by
// CALCOLO. The lines are built here for every citrus program that lists
// deliveries; showing them is the program's.
#pragma once

#include <map>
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

// Reads the deliveries for one list: MOVAGR a block of records at a time,
// and each grower, product and crate type once, when a delivery first names
// it. A reader lives for one list, so the next list sees every change.
// Slots 2, 6, 302 and 310 must be open.
class DeliveryReader {
public:
    explicit DeliveryReader(archives::Archive& archive) : archive_(archive) {}
    // Delivery k (from 1), fastest when read in order.
    ListedDelivery read(long k);

private:
    struct Named {
        std::string name, alt_code;
        float kg = 0;
    };
    const Named& named(int slot, long code);

    archives::Archive& archive_;
    std::string block_;
    long block_first_ = 0, block_count_ = 0;
    std::map<std::pair<int, long>, Named> named_;
};

}  // namespace qira::citrus
