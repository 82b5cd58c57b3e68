// The rules of the invoice body that several of its columns share: the
// price mask by the settings' price decimals, the packages computed from an
// article's conversion, and the rows of the VAT summary.
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"
#include "documents/document_totals.h"

namespace qira::documents::output {

// "##,###.##"; "####.####" when the price decimals are above 2 and the
// price has a third decimal; "###.#####" for 5 decimals whatever the price.
std::string price_mask(const archives::Param& param, float price);

// The packages of a quantity: quantity times conversion to the nearest
// whole number (halves to even), one more when they still hold less than
// the quantity; 0 without conversion or units.
int computed_packages(float qty, const archives::Artico& article);

struct SummaryRow {
    double taxable = 0;
    std::string rate;  // " 22", "  4", " Es"
    double vat = 0;
};

// Every rate of the document in the printed order (10, 20, 21, 22, 5, 4,
// then any other in the order met) and the exempt group last, so the rows
// add up to the totals.
std::vector<SummaryRow> vat_summary_rows(const DocumentTotals& totals);

}  // namespace qira::documents::output
