/*
 * Carries the change in what an instalment has posted into two stored totals, one on its account
 * and one on its party. posting_of gives the amount an instalment counts for, repost compares the
 * old posting with the new, and post signs the amount and hands it to add_to_total for each of the
 * two records. total_changed then works out the new text of the field from the stored one.
 */
#include "programs/duedesk/postings.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::duedesk {

namespace {

double cents(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace

void add_to_total(archives::Archive& archive, int slot, long k, const char* name, double delta, bool blank) {
    // A posting with account 0 drops out here for the account alone; its party's total still
    // changes.
    if (k <= 0 || archives::cents(delta).is_zero()) return;
    const size_t width = archives::field_layout(slot, name).width;
    archives::change_field(archive, slot, k, name, [&](std::string_view stored) {
        return total_changed(stored, archives::cents(delta), width, blank);
    });
}

std::string total_changed(std::string_view stored, archives::Decimal delta, size_t width, bool blank) {
    try {
        return archives::money_changed(stored, delta, width, blank);
    } catch (const std::range_error&) {
        throw std::runtime_error("Totale troppo grande per il campo (" + std::to_string(width) +
                                 " caratteri): niente registrato");
    }
}

namespace {

void post(archives::Archive& archive, Side side, const PostedAmount& p, int sign) {
    const double delta = sign * p.amount;
    const bool in = side == Side::receivables;
    add_to_total(archive, archives::Casban_slot, p.account, in ? "account_debit" : "account_credit", delta, false);
    add_to_total(archive, archives::Party_slot, p.party, in ? "party_turnover2" : "party_turnover1", delta, true);
}

}  // namespace

PostedAmount posting_of(char paid_flag, long account, long party, double to_pay) {
    if (paid_flag != 'S') return {account, party, 0};
    return {account, party, cents(to_pay)};
}

void repost(archives::Archive& archive, Side side, const PostedAmount& before, const PostedAmount& now) {
    if (before.account == now.account && before.party == now.party && cents(before.amount) == cents(now.amount))
        return;
    // The same account and party take the difference alone.
    if (before.account == now.account && before.party == now.party) {
        // With 50.00 before and 80.00 now, 30.00 is posted once. A paid 50.00 marked unpaid comes
        // here too, since posting_of keeps account and party with amount 0, and posts -50.00.
        post(archive, side, {now.account, now.party, cents(now.amount) - cents(before.amount)}, +1);
        return;
    }
    post(archive, side, before, -1);
    post(archive, side, now, +1);
}

}  // namespace qira::duedesk
