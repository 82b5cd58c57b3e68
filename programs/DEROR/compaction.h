// Compaction of the season's movements (COMPATTA): the movements still in
// use, in their order, into a work file of the terminal beside MOVS, which
// is then sent to disk and renamed over MOVS; the count becomes the number
// kept. The count's lock is held for the whole run, so no terminal saves a
// movement meanwhile; the savers open MOVS again once it was replaced.
#pragma once

#include <string>
#include <string_view>

#include "archives/archive.h"

namespace qira::deror {

struct Compaction {
    long kept = 0;         // movements in the new MOVS; 0: nothing changed
    long beyond_count = 0; // of them, records that lay past the old count
    std::string error;     // why MOVS was left as it was
};

// Keeps every record up to the end of MOVS whose entry date is set (also
// those past the count, which the count had lost). With nothing to keep,
// or on any failure, MOVS and the count stay as they were and no work file
// is left behind. Slot 71 is open on the season's MOVS afterwards.
Compaction compact_movements(archives::Archive& archive, std::string_view terminal);

// The work file's name for a terminal.
std::string compaction_work_name(std::string_view terminal);

}  // namespace qira::deror
