// What a document posts to its party's running totals, the one rule that the
// save and the balance check both follow.
#pragma once

#include <string_view>

#include "archives/archive.h"

namespace qira::documents {

struct Posting {
    double debit = 0;   // party_turnover1
    double credit = 0;  // party_turnover2
};

// The debit and credit changes of a document of `type` with payment term
// `payment` and `amount` to pay (PAGAME, slot 13, open when payment > 0):
// an invoice paid at once (a cash term, or a term without instalments) is
// credited once; a credit note takes its amount off the debit.
Posting party_posting(archives::Archive& archive, std::string_view type, long payment, float amount);

}  // namespace qira::documents
