// The document list FILDOC.CSV: the invoices, credit notes, goods received
// and self-invoices of a date range, one comma-separated line per document
// with its party and its amounts by VAT rate. Every text goes through
// list_text (no comma or quote of a party's name can shift a column), the
// IVA columns hold the VAT amounts, two columns at the end hold the rates
// that have none of their own, "Totale Doc" is the document total, credit
// notes are negative and amounts are written whole whatever their size.
#pragma once

#include <string>

#include "archives/archive.h"
#include "programs/docreport/reading.h"

namespace qira::docreport {

extern const char* const kDocumentListHeader;

// The line of one document, without the line end, in the console's code
// page.
std::string document_list_line(const DocumentRead& doc);

struct DocumentList {
    std::string text;  // code page 437, CR LF line ends; empty when no document qualifies
    long documents = 0;
};

// Documents 1 to `count` of the range (slots 12, 9, 14, 18, 19 open).
DocumentList build_document_list(archives::Archive& archive, PartyFiles& parties, long count, const DateRange& range);

}  // namespace qira::docreport
