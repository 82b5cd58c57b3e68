/*
 * Turns one delivery's entered weights, percentages and price into deductions, valued weight and
 * amounts, then into display text. The record is first reduced to plain inputs, CALCOLO computes
 * from those alone, and the text step formats inputs and result together. No state is kept between
 * calls.
 */
#include "citrus/valuation.h"

#include <cmath>
#include <stdexcept>

#include "framework/numbers.h"

namespace qira::citrus {

namespace {

// A deduction in whole kilograms, halves to even, worked out in double
// precision from single-precision operands.
std::int32_t whole_kg(double kg) {
    // std::nearbyint in the default rounding mode, without a library call
    // (a list values every delivery of the season): below 2^52 adding and
    // taking away 2^52 leaves the nearest whole number, halves to even;
    // from 2^52 on a double is whole already.
    double rounded = kg;
    // Doubles between 2^52 and 2^53 are spaced 1 apart, so the addition itself rounds: 2.5 gives 2
    // and 3.5 gives 4. Negative values use the mirrored form.
    if (std::fabs(kg) < 0x1p52) rounded = kg >= 0 ? (kg + 0x1p52) - 0x1p52 : (kg - 0x1p52) + 0x1p52;
    // Negating the whole test also catches NaN, for which both comparisons are false. It must
    // precede the cast, which is undefined outside the 32-bit range.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw std::range_error("Peso del conferimento fuori misura");
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

DeliveryInputs delivery_inputs(const archives::Movagr& d, float crate_unit_kg) {
    DeliveryInputs in;
    in.type = static_cast<int>(archives::whole(d.delivery_type.value));
    in.gross = d.gross_kg.value;
    in.tare = d.tare_kg.value;
    in.crates = d.crates_delivered.value;
    // A zero unit weight makes the crate deduction zero, whatever the crate count.
    in.crate_unit_kg = d.crate_type.value > 0 ? crate_unit_kg : 0;
    in.waste_percent = d.waste_percent.value;
    in.allowance_percent = d.allowance_percent.value;
    in.price = d.price_per_kg.value;
    in.vat_rate = d.vat_rate.value;
    return in;
}

bool vat_rate_counts(float rate) { return rate > 0 && rate < 100; }

// Order matters, as each percentage applies to what the previous step left. Gross 1000, tare 50
// and 20 crates of 2.5 kg leave 900; 5% waste takes 45, leaving 855; 2% allowance is 17.1, so 17,
// leaving 838. At 0.50 the taxable amount is 419.
Valuation CALCOLO(const DeliveryInputs& in) {
    Valuation v;
    v.gross = in.gross;
    v.tare = in.tare;
    v.net = static_cast<float>(static_cast<double>(in.gross) - in.tare);
    v.crate_kg = whole_kg(static_cast<double>(in.crates) * in.crate_unit_kg);
    v.net = static_cast<float>(static_cast<double>(v.net) - v.crate_kg);
    v.waste_kg = whole_kg(static_cast<double>(in.waste_percent) * v.net / 100.0);
    v.net = static_cast<float>(static_cast<double>(v.net) - v.waste_kg);
    v.allowance_kg = whole_kg(static_cast<double>(in.allowance_percent) * v.net / 100.0);
    v.net = static_cast<float>(static_cast<double>(v.net) - v.allowance_kg);
    v.taxable = framework::ROUND(static_cast<float>(static_cast<double>(in.price) * v.net), 2);
    // Otherwise the VAT stays at its initial 0 and the total equals the taxable amount.
    if (vat_rate_counts(in.vat_rate))
        v.vat = framework::ROUND(static_cast<float>(static_cast<double>(in.vat_rate) * v.taxable / 100.0), 2);
    v.total = static_cast<float>(static_cast<double>(v.vat) + v.taxable);
    return v;
}

// Percentages come from the inputs and everything else from the result, so both arguments must
// belong to the same delivery.
ValuationTexts valuation_texts(const DeliveryInputs& in, const Valuation& v) {
    using framework::format_mask;
    const auto kg = [](float value) { return format_mask("#######", value); };
    const auto euro = [](float value) { return format_mask("#####.##", value); };
    ValuationTexts t;
    t.gross = kg(v.gross);
    t.tare = kg(v.tare);
    t.crate_kg = kg(static_cast<float>(v.crate_kg));
    t.waste_percent = format_mask("##.#####", in.waste_percent);
    t.waste_kg = kg(static_cast<float>(v.waste_kg));
    t.allowance_percent = format_mask("##.#####", in.allowance_percent);
    t.allowance_kg = kg(static_cast<float>(v.allowance_kg));
    t.net = kg(v.net);
    t.taxable = euro(v.taxable);
    t.vat = euro(v.vat);
    t.total = euro(v.total);
    return t;
}

}  // namespace qira::citrus
