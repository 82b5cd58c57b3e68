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
Posting party_posting(archives::Archive& archive, std::string_view type, long payment, double amount);

// Adds `sign` x the posting to party `party`'s two running totals (slot 2,
// open on the party's archive), each under the party record's lock and
// written with the leading blank of a total that is not negative.
void post_to_party(archives::Archive& archive, long party, const Posting& posting, int sign);

// A posting `before` of party `party` replaced by `now`: each running total
// changed once by the difference in cents, and not written when that is 0.
void repost_to_party(archives::Archive& archive, long party, const Posting& before, const Posting& now);

}  // namespace qira::documents
