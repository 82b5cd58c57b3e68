// The movement loader (22000) and the amounts of a movement (CALCM): every
// routine that reads an intake movement loads it through here, so that net
// weight, price, VAT and total are worked out one way.
#pragma once

#include <string_view>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::deror {

struct Amounts {
    float taxable = 0;
    float vat = 0;
    float total = 0;
};

// Taxable = price x net, VAT 10 % rounded to cents as the suite rounds,
// total = taxable + VAT; all in single precision.
Amounts CALCM(float price_per_kg, float net_kg);

// The supplier's price per kg for a transport letter ("M", "D", "V"); a
// letter that names none of them, or no supplier, prices at 0.
float transport_price(const archives::PartyAdditional& supplier_extra, std::string_view transport_by);

// A movement as 22000 leaves it: its fields, the numbers read from them,
// the supplier and carrier records and its amounts.
struct LoadedMovement {
    archives::Movs fields;
    int type = 0;
    float gross = 0;
    float tare = 0;
    float net = 0;
    long carrier = 0;
    long supplier = 0;
    archives::Party supplier_record;
    archives::PartyAdditional supplier_extra;
    archives::Vettor carrier_record;
    float price = 0;
    Amounts amounts;
};

// 22000: the numbers of the movement's fields; the carrier record when its
// number is above 0, the supplier and its additional record when above 0
// (empty records otherwise); the price by transport and the amounts.
// Slots 2, 22 and 23 must be open on the suppliers and carriers.
LoadedMovement load_movement(archives::Archive& archive, const archives::Movs& fields);

// The prices and amounts again after a field of the movement changed:
// net, price and amounts from `loaded`'s fields and records.
void price_movement(LoadedMovement& loaded);

}  // namespace qira::deror
