/*
 * Turns price, quantity and discounts into line amounts, sums them by VAT rate, and closes with
 * VAT, withholding and the amount to pay. Rounding works on decimal digits held as integers, so
 * binary fractions do not tip a cent. compute_line_amount leaves its result as text in the slot
 * and add_line reads it back from there, so it must run first for each line. finish_totals comes
 * after the last line, because it replaces the raw VAT sums with rounded ones.
 */
#include "documents/document_totals.h"

#include <cmath>

#include "archives/amounts.h"
#include "archives/numtext.h"
#include "framework/numbers.h"

namespace qira::documents {

using framework::ARRCEN;
using framework::ROUND;

// A pointer into other_rates holds only until the next rate is appended, so use it at once and do
// not keep it.
VatBucket* DocumentTotals::bucket(int whole_rate) {
    for (size_t i = 0; i < kVatBucketRates.size(); ++i)
        if (kVatBucketRates[i] == whole_rate) return &buckets[i];
    for (auto& [rate, b] : other_rates)
        if (rate == whole_rate) return &b;
    return nullptr;
}

const VatBucket* DocumentTotals::bucket(int whole_rate) const {
    return const_cast<DocumentTotals*>(this)->bucket(whole_rate);
}

namespace {

// `value` in units of 10^-places, from its decimal value, halves to even
// (as ROUND takes them).
long long units_half_even(double value, int places) {
    const archives::Decimal d = archives::decimal_of(value);
    long long units = d.units;
    int held = d.places;
    // With fewer decimals than asked the value is only scaled up: 12.5 to two places is 1250.
    for (; held < places; ++held) units *= 10;
    if (held == places) return units;
    // A divisor of ten to the 19th would not fit a long long.
    if (held - places > 18) return 0;  // below a thousandth of the last place
    long long divisor = 1;
    for (int i = places; i < held; ++i) divisor *= 10;
    long long whole = units / divisor;
    long long rest = units % divisor;
    if (rest < 0) rest = -rest;
    // To two places, 2.345 leaves 234 and a tie, and stays 2.34 because 234 is even; 2.355 leaves
    // 235 and goes to 2.36. Division truncates toward zero, so a negative value steps down: -2.355
    // is -2.36.
    if (rest * 2 > divisor || (rest * 2 == divisor && whole % 2 != 0)) whole += units < 0 ? -1 : 1;
    return whole;
}

double from_units(long long units, int places) { return archives::Decimal{units, places}.to_double(); }

// Beyond any amount a document holds (a damaged record) no rounding is
// attempted, so that the units above never overflow.
bool roundable(double value) { return std::fabs(value) < 1e12; }

// A sum of cents, its binary noise taken off.
double exact_cents(double value) { return roundable(value) ? archives::cents(value).to_double() : value; }

}  // namespace

double cents_half_even(double value) {
    return roundable(value) ? from_units(units_half_even(value, 2), 2) : value;
}

double exact_figure(float value) { return archives::decimal_of_single(value).to_double(); }

double exact_figure(const archives::Num& field) {
    // Blank text, or text that reads as another number than the value, is passed over and the
    // value decides.
    const std::string_view text = field.text;
    if (text.find_first_not_of(' ') != std::string_view::npos && archives::read_single(text) == field.value)
        return archives::read_number(text);
    return exact_figure(field.value);
}

double line_cents(double amount) {
    if (!roundable(amount)) return amount;
    const long long thousandths = units_half_even(amount, 3);
    // A third decimal 5 rounds up (toward plus), any other to the nearest.
    long long cents = thousandths + 5;
    // This is a division by ten rounding down, also below zero. 2.565 gives 2570 and so 2.57;
    // -2.565 gives -2560 and so -2.56.
    cents = cents >= 0 ? cents / 10 : -((-cents + 9) / 10);
    return from_units(cents, 2);
}

double rounded_vat(double vat) {
    // ARRCEN rounds half up on the third decimal, which ROUND (half to
    // even) would not: 2.565 is 2.57.
    return line_cents(vat);
}

float apply_discounts(float amount, float d1, float d2, float d3) {
    // Each discount works on what the one before left: 100 less 10 and 5 is 85.5, not 85. Zero and
    // negative discounts are skipped.
    for (float d : {d1, d2, d3})
        if (d > 0) amount = amount - d * amount / 100.0f;
    return amount;
}

double apply_discounts(double amount, double d1, double d2, double d3) {
    for (double d : {d1, d2, d3})
        if (d > 0) amount = amount - d * amount / 100.0;
    return amount;
}

double compute_line_amount(LineSlot& slot, bool order_to_supplier, DocumentTotals& totals) {
    double qty = exact_figure(slot.fattur.line_qty);
    if (qty == 0) qty = 1;
    double amount = exact_figure(slot.fattur.line_price) * qty;
    if (order_to_supplier) amount = amount / 1000.0;
    if (amount < 0) {
        // The line's own rate: the VAT of a negative line is its own.
        const double whole_rate = archives::read_number(slot.fattur.line_vat_code);
        // The figure is kept positive: -50.00 at code 22 adds 11.00.
        totals.negative_lines_vat = exact_cents(totals.negative_lines_vat + cents_half_even(whole_rate * -amount / 100.0));
    }
    amount = apply_discounts(amount, exact_figure(slot.fattur.line_discount1),
                             exact_figure(slot.fattur.line_discount2), exact_figure(slot.fatdor.line_discount3));
    amount = line_cents(amount);
    // add_line, finish_totals and r30000 all take the amount from this text.
    slot.amount = archives::number_text_double(amount);
    return amount;
}

void add_line(const LineSlot& slot, DocumentTotals& totals) {
    const double amount = line_cents(archives::read_number(slot.amount));
    totals.taxable = exact_cents(totals.taxable + amount);
    const double rate = exact_figure(line_vat_rate(slot));
    double vat = 0;
    if (rate > 0) {
        vat = rate * amount / 100.0;
        // Rates are keyed by whole hundredths, since a double makes a poor key.
        VatBucket& summary = totals.rates[static_cast<int>(std::lround(rate * 100))];
        summary.taxable = exact_cents(summary.taxable + amount);
        // The VAT stays unrounded until finish_totals. Three lines of 0.10 at 22 give 0.066, so
        // 0.07, where rounding each line would give 0.06.
        summary.vat += vat;
    }
    // A code that reads as no sensible rate (a damaged record) counts as exempt.
    const float code_rate = archives::read_single(slot.fattur.line_vat_code);
    // The range test comes before the cast, which is undefined for a number no int can hold. The
    // cast drops decimals, so 7.65 goes to bucket 7.
    int whole_rate = code_rate > -1000 && code_rate < 1000 ? static_cast<int>(code_rate) : 0;
    if (whole_rate == 0) {
        totals.exempt_taxable = exact_cents(totals.exempt_taxable + amount);
        return;
    }
    VatBucket* b = totals.bucket(whole_rate);
    if (!b) b = &totals.other_rates.emplace_back(whole_rate, VatBucket{}).second;
    b->taxable = exact_cents(b->taxable + amount);
}

namespace {

// Each rate's VAT rounded to cents; the document's and every bucket's VAT
// are the sums of the rounded figures.
void round_rates(DocumentTotals& totals) {
    // The sums start again from zero, so rounded figures are not added on top of earlier ones.
    totals.vat = 0;
    for (VatBucket& b : totals.buckets) b.vat = 0;
    for (auto& [rate, b] : totals.other_rates) b.vat = 0;
    for (auto& [hundredths, summary] : totals.rates) {
        summary.vat = rounded_vat(summary.vat);
        totals.vat = exact_cents(totals.vat + summary.vat);
        // Integer division finds the bucket: 765 goes to 7. Without a bucket the VAT still counts
        // in the document's total.
        if (VatBucket* b = totals.bucket(hundredths / 100)) b->vat = exact_cents(b->vat + summary.vat);
    }
}

}  // namespace

void finish_totals(const TotalsHeader& header, const LineTable& lines, DocumentTotals& totals) {
    totals.rounding = exact_figure(header.rounding);
    round_rates(totals);
    // The rates are already rounded at this point, so these documents keep their summaries
    // although the totals are cleared.
    if (header.doc_type.starts_with("FA") || header.doc_variant == "R") {
        totals.taxable = 0;
        totals.vat = 0;
        totals.withholding = 0;
        totals.to_pay = exact_cents(archives::read_number(lines[7].amount) - totals.rounding);
        return;
    }
    totals.withholding = 0;
    if (header.withholding_rate > 0) {
        double base = totals.taxable;
        // A base percentage of 0 means the whole taxable. With taxable 1000, base 50 and rate 20,
        // the base is 500 and the withholding 100; with VAT 220 and no rounding, 1120 is to pay.
        if (header.withholding_base > 0) base = cents_half_even(base * exact_figure(header.withholding_base) / 100.0);
        totals.withholding_base = base;
        totals.withholding = cents_half_even(exact_figure(header.withholding_rate) * base / 100.0);
    }
    totals.to_pay = exact_cents(totals.vat + totals.taxable - totals.rounding - totals.withholding);
}

DocumentTotals compute_totals(const TotalsHeader& header, LineTable& lines, int last_slot) {
    DocumentTotals totals;
    bool order_to_supplier = header.doc_type.starts_with("OF");
    for (int i = 0; i < last_slot && i < static_cast<int>(lines.size()); ++i) {
        compute_line_amount(lines[i], order_to_supplier, totals);
        add_line(lines[i], totals);
    }
    finish_totals(header, lines, totals);
    return totals;
}

NetPrice net_from_gross(float gross_price, float rate_plus_100, float qty, float d1, float d2,
                        float d3, bool order_to_supplier) {
    NetPrice out;
    // A gross price of 122 with rate_plus_100 at 122 gives 100. The amount starts from this
    // rounded price, so it agrees with the price shown.
    out.price = ROUND(gross_price / rate_plus_100 * 100.0f, 5);
    float amount = out.price * qty;
    if (order_to_supplier) amount = amount / 1000.0f;
    out.amount = apply_discounts(amount, d1, d2, d3);
    ARRCEN(out.amount);
    return out;
}

LineValues r30000(const LineSlot& slot) {
    LineValues v;
    v.qty = slot.fattur.line_qty.value;
    v.article = slot.fattur.line_article;
    v.description = slot.fattur.line_description;
    v.price = slot.fattur.line_price.value;
    v.amount = archives::read_number(slot.amount);
    v.vat_rate = line_vat_rate(slot);
    v.vat_amount = cents_half_even(exact_figure(v.vat_rate) * v.amount / 100.0);
    v.discount1 = slot.fattur.line_discount1.value;
    v.discount2 = slot.fattur.line_discount2.value;
    v.discount3 = slot.fatdor.line_discount3.value;
    return v;
}

}  // namespace qira::documents
