// The three header records of a stored document.
#pragma once

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::documents {

// Reads document n's INTFAT, TIPFAT and DATFAT records (slots 12, 9 and 14,
// open) into their fields.
void read_headers(archives::Archive& archive, long n, archives::Intfat& intfat, archives::Tipfat& tipfat,
                  archives::Datfat& datfat);

}  // namespace qira::documents
