// A party as the copies between archives and companies move it: its party
// record, its additional record and its twenty note lines (its advances
// are its own and stay where they are).
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/record.h"

namespace qira::partydesk {

struct PartyCopy {
    archives::Record party, extra;
    std::string notes;  // the twenty note records, NULs read as blanks
};

// Opens slots 1, 2, 22 and 33 of `a` for the party type.
void open_party_files(archives::Archive& a, int party_type);
long party_count(archives::Archive& a, int party_type);

// Party k of the archive open in `a`.
PartyCopy read_copy(archives::Archive& a, long k);

// The copy as a new party of the archive open in `a`: its number taken
// under the counter's lock, its linked-party field ("F:") naming `linked`.
// Returns the new number.
long append_copy(archives::Archive& a, int party_type, PartyCopy copy, long linked);

}  // namespace qira::partydesk
