// CALCOLO: the valuation of a citrus delivery. From the gross weight come
// off the tare, the crates, the waste and the allowance, each in whole
// kilograms (halves to even), one after the other; the rest is valued at
// the price per kilogram, with VAT. Only the entered values are stored;
// every derived quantity is worked out again here each time.
#pragma once

#include <cstdint>
#include <string>

#include "archives/layouts.h"

namespace qira::citrus {

struct DeliveryInputs {
    int type = 0;  // 0: cancelled or never written
    float gross = 0, tare = 0;
    float crates = 0;
    float crate_unit_kg = 0;  // 0 when the delivery has no crate type
    float waste_percent = 0, allowance_percent = 0;
    float price = 0;
    float vat_rate = 0;
};

// The inputs of a delivery record; `crate_unit_kg` from its crate type.
DeliveryInputs delivery_inputs(const archives::Movagr& delivery, float crate_unit_kg);

struct Valuation {
    float gross = 0, tare = 0;
    std::int32_t crate_kg = 0, waste_kg = 0, allowance_kg = 0;
    float net = 0;  // the valued weight
    float taxable = 0, vat = 0, total = 0;
};

// The VAT rule of every citrus routine: a rate counts above 0 and below 100.
bool vat_rate_counts(float rate);

// Throws std::range_error when a deduction is not a number or does not fit
// 32 bits (an absurd weight), for the error window.
Valuation CALCOLO(const DeliveryInputs& in);

// The texts the screens and lists show, right-aligned by their masks.
struct ValuationTexts {
    std::string gross, tare, crate_kg, waste_percent, waste_kg, allowance_percent, allowance_kg, net, taxable,
        vat, total;
};
ValuationTexts valuation_texts(const DeliveryInputs& in, const Valuation& v);

}  // namespace qira::citrus
