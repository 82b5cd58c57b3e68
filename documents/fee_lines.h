// The eight fixed lines of a professional-fee invoice (CALRA): the fee, the
// pension-fund contribution, the taxable total, the VAT, the invoice total,
// the withholding tax, the advanced expenses and the net amount to pay,
// which the totals take as the amount of the document.
#pragma once

#include "documents/line_table.h"

namespace qira::documents {

// The percentages of the settings (PARAM 257, 259, 261) and whether the
// party's type asks for the withholding.
struct FeeRates {
    float pension = 0;
    float vat = 0;
    float withholding = 0;
    bool withholds = false;
};

// What the user answered: the fee, the base of the withholding and the
// expenses advanced for the customer.
struct FeeAnswers {
    float fee = 0;
    float base = 0;
    float expenses = 0;
};

// Lines 1 to 8 of the table, amounts rounded to cents. Line 1 carries the
// settings' VAT rate, as line 4 computes it.
void build_fee_lines(LineTable& lines, const FeeRates& rates, const FeeAnswers& answers);

}  // namespace qira::documents
