// TOTPAG: for every payment term, the totals of the company's and year's
// documents that use it: invoices (FT) as sales, self-invoices (AU) and
// received invoices (FR) as purchases. A document's total is the sum of the
// first field of its hundred line records.
#pragma once

#include <vector>

#include "archives/archive.h"

namespace qira::setupdesk {

struct PaymentTotals {
    std::vector<double> sales;      // index: the term, 0 for documents without one
    std::vector<double> purchases;
};

// Documents 1 to INDFAT record 1's document count; a document whose term is
// outside 0 to `term_count` counts nowhere. Slots 9, 11 and 18 are closed
// after.
PaymentTotals TOTPAG(archives::Archive& archive, long term_count);

}  // namespace qira::setupdesk
