// The three header records of a stored document.
#pragma once

#include "archives/archive.h"
#include "archives/layouts.h"
#include "documents/document_totals.h"
#include "documents/line_table.h"

namespace qira::documents {

// Reads document n's INTFAT, TIPFAT and DATFAT records (slots 12, 9 and 14,
// open) into their fields.
void read_headers(archives::Archive& archive, long n, archives::Intfat& intfat, archives::Tipfat& tipfat,
                  archives::Datfat& datfat);

// The totals of stored document n (the computation of the printed invoice:
// line amounts, a VAT bucket per rate met, withholding and amount to pay)
// from its headers and its 100 line records (slots 18 and 19, open),
// computed quietly. With `lines`, its slots as read and computed are handed
// back there.
struct StoredLines {
    StoredLines() { clear_line_table(slots); }
    LineTable slots;  // 1 to `last` as read (blank where never written), blank after
    int last = 0;
};
DocumentTotals stored_totals(archives::Archive& archive, long n, const archives::Intfat& intfat,
                             const archives::Tipfat& tipfat, const archives::Datfat& datfat,
                             StoredLines* lines = nullptr);

// The amount to pay of stored document n from its headers and its 100 line
// records (slots 18 and 19, open), computed quietly.
double stored_to_pay(archives::Archive& archive, long n, const archives::Intfat& intfat,
                    const archives::Tipfat& tipfat, const archives::Datfat& datfat);

}  // namespace qira::documents
