// Saving a crop of the land register while other terminals save theirs. A
// new crop takes its record number at the save, under the lock of the
// citrus counters, and its crop number under the lock of its key slot: a
// slot another terminal took meanwhile gives the member's next free one.
// So two new crops never share a record, and no commitments are blanked
// by a crop that was only opened.
#pragma once

#include <stdexcept>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::divevoz {

// A save that could not be made; nothing was written. The text is the
// user's message.
struct CropRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SavedCrop {
    long record = 0;       // the crop's record in COLTUR and IMPEGN
    long crop_number = 0;  // its number among the member's crops
};

// The member's crop `crop_number` (1..per_member) saved: an existing crop
// (`record` above 0) is written at its record; a new one (record 0) at
// the counter's next record, on the first free crop number from
// `crop_number` on (then from 1). Throws CropRefused when the member has
// no free crop number left or the counter is full. Slots 301, 312, 313 and
// 314 must be open.
SavedCrop save_crop(archives::Archive& archive, long member, long per_member, long crop_number, long record,
                    archives::Coltur crop, const archives::Impegn& commitments);

}  // namespace qira::divevoz
