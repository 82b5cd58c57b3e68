/*
 * Works out what a document adds to its party's debit and credit totals, and applies it to the
 * stored party record. The calculation writes nothing; its result is then added or taken back with
 * a sign, or compared with an earlier posting so that the difference alone is written.
 */
#include "documents/party_posting.h"

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "documents/document_types.h"

namespace qira::documents {

// An unknown type returns a zero posting, which the two functions below turn into no write at all.
Posting party_posting(archives::Archive& archive, std::string_view type, long payment, double amount) {
    Posting p;
    const DocumentType* t = find_document_type(type);
    if (!t) return p;
    archives::Pagame term;
    if (payment > 0) {
        archive.get(archives::Pagame_slot, payment);
        archives::L_13(archive.buffer(archives::Pagame_slot), term);
    }
    const bool cash = term.pay_basis == "C";
    // The payment > 0 test keeps a document without a term, for which no record was read, from
    // counting as paid at once.
    const bool no_instalments = payment > 0 && term.pay_instalments.value == 0;
    switch (t->turnover) {
        case Turnover::ft:
        case Turnover::debit:
            // A cash invoice of 100 posts debit 100 and credit 100, which leaves the balance
            // unchanged. For Turnover::debit a cash basis alone does not credit; the term must
            // have no instalments.
            p.debit = amount;
            // Paid at once: credited once, whichever of the two rules applies.
            if ((t->turnover == Turnover::ft && cash) || no_instalments) p.credit = amount;
            break;
        case Turnover::minus_debit: p.debit = -amount; break;
        case Turnover::credit: p.credit = amount; break;
        case Turnover::none: break;
    }
    return p;
}

void post_to_party(archives::Archive& archive, long party, const Posting& posting, int sign) {
    const std::pair<std::string_view, double> totals[] = {{"party_turnover1", posting.debit},
                                                           {"party_turnover2", posting.credit}};
    // Plain names, not a structured binding: clang 14 (the fuzz build)
    // cannot capture a binding in the lambda.
    for (const auto& total : totals) {
        const std::string_view name = total.first;
        const double delta = total.second;
        // A zero side is skipped, so its total is neither locked nor rewritten.
        if (delta == 0) continue;
        archives::add_to_amount(archive, archives::Party_slot, party, name, sign * delta);
    }
}

void repost_to_party(archives::Archive& archive, long party, const Posting& before, const Posting& now) {
    // Both amounts are brought to cents before subtracting, so binary noise cannot pass for a
    // change. A debit going from 100 to 120 adds 20; an unchanged one gives exactly zero and is
    // not written.
    const std::pair<std::string_view, archives::Decimal> changes[] = {
        {"party_turnover1", archives::cents(now.debit) - archives::cents(before.debit)},
        {"party_turnover2", archives::cents(now.credit) - archives::cents(before.credit)}};
    for (const auto& change : changes)
        if (!change.second.is_zero())
            archives::add_to_amount(archive, archives::Party_slot, party, change.first, change.second);
}

}  // namespace qira::documents
