// Conversions of master records that the document routines share: a party's
// numbers and balance sign, and an article's price lists recomputed from a
// new purchase cost.
#pragma once

#include <string>
#include <string_view>

#include "archives/layouts.h"

namespace qira::documents {

// 22000: a party's numbers as the header and the balance panel use them.
struct PartyValues {
    float price_list = 1;   // offset 317; 0 (or blank) is list 1
    float field_470 = 0;
    float agent = 0;        // offset 475
    float opening = 0;
    double debit = 0;
    double credit = 0;
    char balance_sign = 'D';  // "A" when opening + debit - credit is negative
};
PartyValues r22000(const archives::Party& party);

// 47000: every price list with a mark-up above 0 becomes cost x mark-up / 100
// + cost; all ten prices are written back as number text with the leading
// blank of a positive number, and the date of the last price update becomes
// `document_date`. The caller writes the record.
void r47000(archives::Artico& article, float cost, std::string_view document_date);

}  // namespace qira::documents
