// How docreport reads a document (36000, 37000): the three header records,
// the party from the archive the document's type belongs to, and the lines
// with the totals by the printed invoice's own arithmetic (one computation
// with docdesk: documents::stored_totals).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "documents/document_headers.h"
#include "documents/document_totals.h"
#include "documents/document_types.h"

namespace qira::docreport {

// The two party archives, open side by side (files #2 and #22 of the
// customers in `customers`, of the suppliers in a second archive), so that
// a scan over the documents never reopens a file to read a party.
class PartyFiles {
public:
    explicit PartyFiles(archives::Archive& customers);
    // Opens the suppliers' files with the codes of the customers' archive.
    void open();
    archives::Archive& of(documents::PartyArchive side);
    // Party `code` of one side; a code past the file reads blank. A run
    // over the documents reads each party once: the records read are kept
    // until open() or forget().
    const archives::Party& read(documents::PartyArchive side, long code);
    void forget();
    long count(documents::PartyArchive side) const;
    void set_counts(long customers, long suppliers);

private:
    archives::Archive& customers_;
    archives::Archive suppliers_;
    std::vector<std::optional<archives::Party>> kept_[2];
    long customer_count_ = 0, supplier_count_ = 0;
};

struct DocumentRead {
    long n = 0;
    archives::Intfat intfat;
    archives::Tipfat tipfat;
    archives::Datfat datfat;
    long party_code = 0;           // num(INTFAT 0:7); below 1 no party
    float date_number = 0;         // DATNUM of the document date
    long payment_code = 0;         // num(TIPFAT 3:4)
    std::string number_text;       // INTFAT 7:7 trimmed + TIPFAT 19:1 trimmed
    documents::PartyArchive side = documents::PartyArchive::customers;
    const archives::Party* party = nullptr;  // read by r36000 when party_code > 0
    // Filled by r37000.
    documents::StoredLines lines;
    documents::DocumentTotals totals;
    std::string type() const { return tipfat.doc_type; }
};

// 36000: document n's headers (slots 12, 9, 14 open) and its party, read
// from the archive of the document's type (suppliers for CA, AU, FR ...).
// False when the document has no party (code below 1): nothing more read.
bool r36000(archives::Archive& archive, PartyFiles& parties, long n, DocumentRead& doc);

// 37000: the lines (slots 18 and 19 open) and the totals.
void r37000(archives::Archive& archive, DocumentRead& doc);

// The date range of a selection: a bound of 0 does not limit.
struct DateRange {
    float from = 0, to = 0;
    bool holds(float date) const { return !(from > 0 && date < from) && !(to > 0 && date > to); }
};

// The amount to pay as docdesk shows it: what the reports call the
// document total.
inline double document_total(const documents::DocumentTotals& t) { return t.to_pay; }

// Whole-rate VAT class of the exchange files and the document list: the
// taxable and VAT of rate r, 0 when no line had it.
documents::VatBucket class_of(const documents::DocumentTotals& t, int whole_rate);

// The exempt total and the taxable and VAT of every rate outside `kept`.
double exempt_total(const documents::DocumentTotals& t);
documents::VatBucket other_rates(const documents::DocumentTotals& t, std::initializer_list<int> kept);

// num(t): the number a text begins with, leading blanks skipped; 0 when none.
double num(std::string_view text);

}  // namespace qira::docreport
