/*
 * Reads the party_count field of one counter record through the archives' stored_count.
 */
#include "parties/party_counts.h"

#include "archives/counters.h"

namespace qira::partydesk {

long read_party_count(archives::Archive& archive, long record) {
    return archives::stored_count(archive, archives::PartyCounters_slot, record, "party_count");
}

}  // namespace qira::partydesk
