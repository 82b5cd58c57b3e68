// The three header records of a stored document.
#pragma once

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::documents {

// Reads document n's INTFAT, TIPFAT and DATFAT records (slots 12, 9 and 14,
// open) into their fields.
void read_headers(archives::Archive& archive, long n, archives::Intfat& intfat, archives::Tipfat& tipfat,
                  archives::Datfat& datfat);

// The amount to pay of stored document n from its headers and its 100 line
// records (slots 18 and 19, open), computed quietly.
float stored_to_pay(archives::Archive& archive, long n, const archives::Intfat& intfat,
                    const archives::Tipfat& tipfat, const archives::Datfat& datfat);

}  // namespace qira::documents
