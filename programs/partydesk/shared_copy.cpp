// The copy of a new customer into the archive of the company that shares
// this company's customers (the company record's shared-company field).
#include <algorithm>
#include <string>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kCounters = 1, kParty = 2, kExtra = 22;
}  // namespace

// Record n there is written only when it is free, never over another
// customer of that company; its count becomes the larger of its own and n,
// so that neither company's next customer lands on the copy. Returns what
// the user is to be told, empty when the copy was made.
std::string PartyDesk::copy_to_shared_company(long n) {
    archives::Codes codes = archive.codes();
    codes.company = std::to_string(shared_company);
    codes.company.insert(0, 3 - std::min<size_t>(3, codes.company.size()), '0');
    codes.archive = codes.company;
    if (codes.archive == archive.codes().archive) return {};  // one archive for both
    archives::Archive other(codes);
    other.set_party_type(1);
    other.O(kParty);
    other.O(kExtra);
    other.get(kParty, n);
    archives::Party there;
    archives::L_2(other.buffer(kParty), there);
    if (!archives::trim(archives::nul_to_blank(there.party_name)).empty())
        return "Cliente " + std::to_string(n) + " gia' presente nella ditta " + codes.company +
               ": copia non fatta";
    archives::W_2(party, other.buffer(kParty));
    other.put(kParty, n);
    archives::W_22(extra, other.buffer(kExtra));
    other.put(kExtra, n);
    archives::change_field(other, kCounters, 1, "party_count", [&](std::string_view stored) {
        const long count_there = archives::whole(archives::nul_to_blank(stored));
        return std::to_string(std::max(count_there, n));
    });
    return {};
}

}  // namespace qira::partydesk
