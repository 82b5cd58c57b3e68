// The code clean-up PULI: a document's register code (DATFAT 0:8) and a
// line's product code (FATDOR 0:3) are blanked when they do not begin with
// a capital letter, and a line's code also when the line has neither a
// quantity nor an article. Only the records that change are written, each
// read again and changed under its record's lock, so that an edit another
// terminal saves meanwhile is kept.
#pragma once

#include "archives/archive.h"

namespace qira::docreport {

struct CleanupCount {
    long headers = 0;  // DATFAT records changed (or to change)
    long lines = 0;    // FATDOR records changed (or to change)
};

// Documents 1 to `count` (slots 14, 18, 19 open): with `write` false only
// counts what would change.
CleanupCount clean_codes(archives::Archive& archive, long count, bool write);

}  // namespace qira::docreport
