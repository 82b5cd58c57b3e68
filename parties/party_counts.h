// The number of parties of a type, as the party counters hold it now.
#pragma once

#include "archives/archive.h"

namespace qira::partydesk {

// Customers (record 1) or suppliers (record 2) of the party counters, read
// afresh: another terminal may have added parties since. The counters' slot
// is opened for the read and closed after it; a negative count reads as 0.
long read_party_count(archives::Archive& archive, long record);

}  // namespace qira::partydesk
