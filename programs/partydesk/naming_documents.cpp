// How many stored documents name a party: the deletion says so before it
// asks, since a deleted party stays "ZZ" in their lists and printouts.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/document_types.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

long PartyDesk::documents_naming(long n) {
    if (mode.party_type == 3) return 0;  // documents name agents in their commission lines only
    archives::Archive docs(archive.codes());
    archives::Indfat counter;
    docs.O(11);
    docs.get(11, 1);
    archives::L_11(docs.buffer(11), counter);
    const long doc_count = archives::whole(counter.doc_count);
    for (int slot : {12, 9, 14}) docs.O(slot);
    const documents::PartyArchive wanted =
        mode.party_type == 2 ? documents::PartyArchive::suppliers : documents::PartyArchive::customers;
    long naming = 0;
    for (long d = 1; d <= doc_count; ++d) {
        archives::Intfat intfat;
        archives::Tipfat tipfat;
        archives::Datfat datfat;
        documents::read_headers(docs, d, intfat, tipfat, datfat);
        if (archives::whole(intfat.doc_party) == n && documents::party_archive_of(tipfat.doc_type) == wanted)
            ++naming;
    }
    return naming;
}

}  // namespace qira::partydesk
