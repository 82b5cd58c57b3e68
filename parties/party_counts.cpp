#include "parties/party_counts.h"

#include <algorithm>

#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::partydesk {

long read_party_count(archives::Archive& archive, long record) {
    archive.O(archives::PartyCounters_slot);
    archive.get(archives::PartyCounters_slot, record);
    archives::PartyCounters c;
    archives::L_1(archive.buffer(archives::PartyCounters_slot), c);
    archive.close(archives::PartyCounters_slot);
    return std::max(0L, archives::whole(c.party_count.value));
}

}  // namespace qira::partydesk
