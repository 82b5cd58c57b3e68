// What is the citrus season files' own (slots 301 to 314; their layouts and
// names are the catalogue's): the crop keys of the growers and the
// compaction of the deliveries.
#pragma once

#include <string_view>

#include "archives/archive.h"

namespace qira::partydesk {

// The K-COLT record of crop slot k (from 1) of grower m (from 1) with
// `per_grower` slots each: (m - 1) * per_grower + k.
long crop_key_record(long grower, long slot, long per_grower);
// The grower's first free crop slot (1 to per_grower) in the open K-COLT,
// or 0 when all are taken.
long first_free_crop_slot(archives::Archive& files, long grower, long per_grower);

// Compacts the season's deliveries: every delivery up to the INDAGR count
// whose type is above 0 goes, in record order, to records 1, 2, ... of the
// terminal's work copy, which then takes the place of MOVAGR by a rename
// once it is complete and on disk, so that an interruption leaves either
// the old file or the new one; the INDAGR delivery counter becomes the
// number kept (read again into slot 301's buffer). The counter record's
// lock is held for the whole pass: every save of a delivery takes it too,
// and writes into the file at MOVAGR's path when the one it holds was
// replaced. When none is kept nothing changes. Leaves slot 302 closed and
// returns the number kept.
long compact_deliveries(archives::Archive& files, std::string_view terminal);

}  // namespace qira::partydesk
