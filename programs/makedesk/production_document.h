// WDOC: a production as the rest of the suite sees it, a "PR" document whose
// first line unloads the bulk oil from its tank and whose second loads the
// product. Its record and its number (the shared operation progressive) are
// taken under the lock of INDFAT record 1, one field at a time, before any
// of its records is written; the type record goes last, so that a document
// broken off by a failed write is never read as a production.
#pragma once

#include <array>
#include <string>

#include "archives/archive.h"

namespace qira::makedesk {

struct DocumentLine {
    long article = 0;  // below 1: an empty line
    double quantity = 0;
};

struct ProductionDocument {
    std::string date;  // DDMMYY
    long customer = 0, principal = 0;
    std::string causale;  // up to 8 characters; empty: "L", or "TL" with a customer
    std::string lot, tank;
    char oil_kind = ' ';  // the second character of the article's register code
    long first_production = 0;
    std::string vintage;
    std::array<DocumentLine, 2> lines;
};

struct WrittenDocument {
    long record = 0;       // the document's record n
    long progressive = 0;  // its number: the shared operation progressive taken
    int lines = 0;         // lines that hold an article
};

// Writes the document into INTFAT, TIPFAT, DATFAT, FATTUR and FATDOR
// (slots 12, 9, 14, 18, 19 and 6 for the articles are opened when they are
// not). A failed write throws, after the numbers were taken.
WrittenDocument WDOC(archives::Archive& archive, const ProductionDocument& document);

// The causale a document carries at offset 0 of DATFAT: the group's, else
// "L" or "TL" with a customer; "S7" for a document of one line.
std::string document_causale(const ProductionDocument& document, int lines);

}  // namespace qira::makedesk
