// Line amounts and document totals, exact to the cent at any size (held in
// double precision, every figure rounded from its decimal value, so that an
// invoice of 150716.54 is not 150716.50), with the roundings the stored
// documents and their prints depend on: a line amount is
// rounded to cents with a third decimal 5 rounding up (ARRCEN); VAT is summed
// per rate and each rate's VAT rounded to cents (rounded_vat), the document's VAT
// being the sum of those, so that the total is the sum of the VAT summaries
// the invoice and its e-invoice show; the withholding and its base are
// rounded to cents.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "documents/line_table.h"

namespace qira::documents {

// Rates that keep a taxable and a VAT bucket of their own; rate 0 is the
// exempt bucket.
inline constexpr std::array<int, 6> kVatBucketRates{4, 5, 10, 20, 21, 22};

struct VatBucket {
    double taxable = 0;
    double vat = 0;
};

struct DocumentTotals {
    double taxable = 0;
    double vat = 0;
    double withholding = 0;
    double withholding_base = 0;  // the amount the withholding is computed on
    double rounding = 0;      // DATFAT doc_rounding
    double to_pay = 0;
    std::array<VatBucket, kVatBucketRates.size()> buckets{};
    // Any other whole rate met (6, 8 ...) in a bucket of its own, in the
    // order met, so that the buckets always add up to the totals.
    std::vector<std::pair<int, VatBucket>> other_rates;
    double exempt_taxable = 0;
    // Every rate above 0 met, in hundredths (7.65 % is 765): the VAT
    // summaries, each rounded to cents by finish_totals.
    std::map<int, VatBucket> rates;
    double negative_lines_vat = 0;  // VAT of the lines with a negative amount, for the printed invoice

    // The bucket of a whole rate above 0, or nullptr for a rate no line had.
    VatBucket* bucket(int whole_rate);
    const VatBucket* bucket(int whole_rate) const;
};

// A VAT summary's VAT rounded to cents, a third decimal 5 rounding up.
double rounded_vat(double vat);

// A numeric field's figure: its text when the text is the field's own (a
// typed "150716.54" keeps its eight digits), else its value as its 7
// significant digits give it.
double exact_figure(const archives::Num& field);
double exact_figure(float value);

// Money rounded to cents from its decimal value, halves to even as ROUND
// takes them.
double cents_half_even(double value);

// Amount after discounts d1, d2, d3 in cascade (each only when above 0).
float apply_discounts(float amount, float d1, float d2, float d3);
double apply_discounts(double amount, double d1, double d2, double d3);

// A line amount rounded to cents as ARRCEN does it, from the amount's
// decimal value: to thousandths (halves to even), then a third decimal 5
// rounding up.
double line_cents(double amount);

// 37410: the slot's amount from price, quantity (0 counts as 1), the /1000 of
// an OF document and the discounts, rounded with ARRCEN and stored as text in
// the slot. A negative amount adds its VAT, rounded to cents, to the
// negative-lines total. Returns the amount.
double compute_line_amount(LineSlot& slot, bool order_to_supplier, DocumentTotals& totals);

// 37100: adds a computed line to the totals and to its rate's bucket.
void add_line(const LineSlot& slot, DocumentTotals& totals);

// What the header gives the totals.
struct TotalsHeader {
    std::string doc_type;
    std::string doc_variant;   // INTFAT byte 45: "R" a professional-fee document
    float withholding_rate = 0;
    float withholding_base = 0;  // percentage of the taxable the withholding applies to
    float rounding = 0;
};

// The end of 37000: each rate's VAT rounded, the VAT and the buckets' VAT
// the sums of those, withholding and total to pay from the summed lines.
// A professional-fee document (FA, or variant "R") pays line 8's amount
// less the rounding, with no taxable, VAT or withholding.
void finish_totals(const TotalsHeader& header, const LineTable& lines, DocumentTotals& totals);

// The whole computation of 37000 without drawing (the quiet mode): every
// slot from the first to `last_slot` (1-based, inclusive) computed and added.
DocumentTotals compute_totals(const TotalsHeader& header, LineTable& lines, int last_slot);

// 35000: a price including VAT turned into the net price (5 decimals) and
// the line amount; `rate_plus_100` is 100 + the VAT rate.
struct NetPrice {
    float price = 0;
    float amount = 0;
};
NetPrice net_from_gross(float gross_price, float rate_plus_100, float qty, float d1, float d2,
                        float d3, bool order_to_supplier);

// 30000: one slot as the prints use it: the numbers of the line and its
// VAT amount (rate x amount / 100, rounded to cents).
struct LineValues {
    float qty = 0;
    std::string article;
    std::string description;
    float price = 0;
    double amount = 0;
    float vat_rate = 0;
    double vat_amount = 0;
    float discount1 = 0;
    float discount2 = 0;
    float discount3 = 0;
};
LineValues r30000(const LineSlot& slot);

}  // namespace qira::documents
