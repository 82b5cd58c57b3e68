/*
 * Derives a party's working numbers from its record and recalculates an article's price lists from
 * a cost. Both routines work on structures in memory and do no archive access; r47000 changes the
 * article it is given.
 */
#include "documents/conversions.h"

#include "archives/numtext.h"

namespace qira::documents {

PartyValues r22000(const archives::Party& party) {
    PartyValues v;
    v.price_list = archives::read_single(party.party_price_list);
    if (v.price_list == 0) v.price_list = 1;
    v.field_470 = party.party_statistics.value;
    v.agent = party.party_agent.value;
    v.opening = party.party_opening_balance.value;
    v.debit = party.party_turnover1.value;
    v.credit = party.party_turnover2.value;
    // Opening 100, debit 50 and credit 200 give -50, hence 'A'; a balance of exactly zero is 'D'.
    v.balance_sign = (v.opening + v.debit - v.credit < 0) ? 'A' : 'D';
    return v;
}

namespace {

// The document's arithmetic stays in single precision, as its stored texts
// have always been written.
void update_list(archives::NumD& price, const archives::Num& markup, float cost) {
    float value = static_cast<float>(price.value);
    // Cost 200 with a mark-up of 25 gives 250. Without a mark-up the price keeps its value, in
    // single precision, and only its text is rewritten.
    if (markup.value > 0) value = cost * markup.value / 100.0f + cost;
    price = {archives::number_text_blank(value), value};
}

}  // namespace

void r47000(archives::Artico& article, float cost, std::string_view document_date) {
    for (size_t i = 0; i < article.art_price1_5.size(); ++i)
        update_list(article.art_price1_5[i], article.art_markup1_5[i], cost);
    for (size_t i = 0; i < article.art_price6_10.size(); ++i)
        update_list(article.art_price6_10[i], article.art_markup6_10[i], cost);
    article.art_price_update_date = std::string(document_date);
}

}  // namespace qira::documents
