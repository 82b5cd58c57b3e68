// What a schedule instalment posts to its cash or bank account (CASBAN.DAT)
// and to its party's running totals: only a paid instalment posts, its
// amount still due; the posting stored with the record is taken off before
// the new one goes on, so saving an instalment twice changes nothing.
#pragma once

#include "archives/amounts.h"
#include "archives/archive.h"

namespace qira::duedesk {

enum class Side { receivables = 1, payables = 2 };

// What an instalment has posted: its account, its party and the amount
// (0 when it was not paid, so nothing is posted).
struct PostedAmount {
    long account = 0;
    long party = 0;
    double amount = 0;
};

// The posting of an instalment as it stands: its amount to pay when its
// paid flag is "S", else nothing.
PostedAmount posting_of(char paid_flag, long account, long party, double to_pay);

// Adds `delta` to the total `name` of record k of `slot` under its lock,
// rounded to cents (a party total with the leading blank of one not
// negative); a total that would not fit is refused (std::runtime_error,
// in Italian) and nothing written. Nothing for k below 1 or a zero delta.
void add_to_total(archives::Archive& archive, int slot, long k, const char* name, double delta, bool blank);
// A stored total changed by `delta` cents through the one amount routine;
// a figure too wide for `width`: std::runtime_error (in Italian).
std::string total_changed(std::string_view stored, archives::Decimal delta, size_t width, bool blank);

// Takes `before` off and puts `now` on: receivables raise the account's
// debit and the customer's credit total, payables the account's credit and
// the supplier's debit total. Each total is re-read and written under its
// record's lock (slots 43 and 2, open), rounded to cents; a total that would
// not fit its field is refused (std::runtime_error, in Italian) before that
// total is written.
void repost(archives::Archive& archive, Side side, const PostedAmount& before, const PostedAmount& now);

}  // namespace qira::duedesk
