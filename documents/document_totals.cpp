#include "documents/document_totals.h"

#include <cmath>

#include "archives/numtext.h"
#include "framework/numbers.h"

namespace qira::documents {

using framework::ARRCEN;
using framework::ROUND;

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

float rounded_vat(float vat) {
    // ARRCEN rounds half up on the third decimal, which ROUND (half to
    // even in single precision) would not: 2.565 is 2.57.
    return ARRCEN(vat);
}

float apply_discounts(float amount, float d1, float d2, float d3) {
    for (float d : {d1, d2, d3})
        if (d > 0) amount = amount - d * amount / 100.0f;
    return amount;
}

float compute_line_amount(LineSlot& slot, bool order_to_supplier, DocumentTotals& totals) {
    float qty = slot.fattur.line_qty.value;
    if (qty == 0) qty = 1;
    float amount = slot.fattur.line_price.value * qty;
    if (order_to_supplier) amount = amount / 1000.0f;
    if (amount < 0) {
        // The line's own rate: the VAT of a negative line is its own.
        float whole_rate = archives::read_single(slot.fattur.line_vat_code);
        totals.negative_lines_vat += ROUND(whole_rate * -amount / 100.0f, 2);
    }
    amount = apply_discounts(amount, slot.fattur.line_discount1.value,
                             slot.fattur.line_discount2.value, slot.fatdor.line_discount3.value);
    ARRCEN(amount);
    slot.amount = archives::number_text(amount);
    return amount;
}

void add_line(const LineSlot& slot, DocumentTotals& totals) {
    float amount = archives::read_single(slot.amount);
    ARRCEN(amount);
    totals.taxable += amount;
    float rate = line_vat_rate(slot);
    float vat = 0;
    if (rate > 0) {
        vat = rate * amount / 100.0f;
        VatBucket& summary = totals.rates[static_cast<int>(std::lround(rate * 100))];
        summary.taxable += amount;
        summary.vat += vat;
    }
    // A code that reads as no sensible rate (a damaged record) counts as exempt.
    const float code_rate = archives::read_single(slot.fattur.line_vat_code);
    int whole_rate = code_rate > -1000 && code_rate < 1000 ? static_cast<int>(code_rate) : 0;
    if (whole_rate == 0) {
        totals.exempt_taxable += amount;
        return;
    }
    VatBucket* b = totals.bucket(whole_rate);
    if (!b) b = &totals.other_rates.emplace_back(whole_rate, VatBucket{}).second;
    b->taxable += amount;
}

namespace {

// Each rate's VAT rounded to cents; the document's and every bucket's VAT
// are the sums of the rounded figures.
void round_rates(DocumentTotals& totals) {
    totals.vat = 0;
    for (VatBucket& b : totals.buckets) b.vat = 0;
    for (auto& [rate, b] : totals.other_rates) b.vat = 0;
    for (auto& [hundredths, summary] : totals.rates) {
        summary.vat = rounded_vat(summary.vat);
        totals.vat += summary.vat;
        if (VatBucket* b = totals.bucket(hundredths / 100)) b->vat += summary.vat;
    }
}

}  // namespace

void finish_totals(const TotalsHeader& header, const LineTable& lines, DocumentTotals& totals) {
    totals.rounding = header.rounding;
    round_rates(totals);
    if (header.doc_type.starts_with("FA") || header.doc_variant == "R") {
        totals.taxable = 0;
        totals.vat = 0;
        totals.withholding = 0;
        totals.to_pay = archives::read_single(lines[7].amount) - totals.rounding;
        return;
    }
    totals.withholding = 0;
    if (header.withholding_rate > 0) {
        float base = totals.taxable;
        if (header.withholding_base > 0) base = ROUND(base * header.withholding_base / 100.0f, 2);
        totals.withholding_base = base;
        totals.withholding = ROUND(header.withholding_rate * base / 100.0f, 2);
    }
    totals.to_pay = totals.vat + totals.taxable - totals.rounding - totals.withholding;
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
    v.amount = archives::read_single(slot.amount);
    v.vat_rate = line_vat_rate(slot);
    v.vat_amount = ROUND(v.vat_rate * v.amount / 100.0f, 2);
    v.discount1 = slot.fattur.line_discount1.value;
    v.discount2 = slot.fattur.line_discount2.value;
    v.discount3 = slot.fatdor.line_discount3.value;
    return v;
}

}  // namespace qira::documents
