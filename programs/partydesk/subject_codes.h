// The registry subject codes of one archive's parties taken from the
// subject file: a party gets the code of the subject whose fiscal
// identifier equals its tax code or its VAT number (blanks trimmed, case
// and inner blanks counting); of parties with one identifier the first
// gets it, and of subjects with one identifier the last one read wins. The
// subjects are indexed and the archive read once, in place; only codes
// that change are written, each field alone, under one lock over the
// records they are in; every other party keeps its code.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "archives/archive.h"
#include "programs/partydesk/subject_file.h"

namespace qira::partydesk {

// Record number and code of each matched party, in record order.
using MatchedCodes = std::vector<std::pair<long, std::string>>;

// The matched parties among 1 to `count` of the archive open in slot 2
// (party records) of `archive`.
MatchedCodes matched_codes(archives::Archive& archive, long count, const SubjectFile& file);

// The codes written into slot 22 (additional records); how many changed.
long store_codes(archives::Archive& archive, const MatchedCodes& codes);

}  // namespace qira::partydesk
