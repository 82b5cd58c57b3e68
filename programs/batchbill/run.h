// The deferred-invoicing run: which delivery notes qualify, the invoice built
// from one customer's notes, and its writing. Each invoice takes its record
// and number under the counter lock before any of its records is written;
// its records go out lines first and type record last, so that a document
// without a type is never a half invoice; the notes are then marked and the
// customer's debit posted, each field under its record's lock. A journal per
// terminal follows every invoice, so that the next start finishes or undoes
// a run that was stopped half way (see journal.h).
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::batchbill {

struct RunParameters {
    float from = 0, to = 0;         // sortable dates (DATNUM), both ends inclusive
    bool vouchers = false;          // delivery vouchers ("B") instead of ordinary notes
    std::string invoice_date;       // DDMMYY
    long first_customer = 0, last_customer = 0;
    long destination = 0;           // 0: any destination
    std::string destination_text;   // as entered, written into the invoice
    float commission = 0;           // the destination's commission percentage
    char grouping = 'C';            // 'D' one invoice row block per note, else cumulative
    bool lot_kept_out = false;      // the settings' lot switch: lots not taken into the invoice
    std::vector<char> chosen;       // per document record (index n - 1); empty or all 0: no choice
};

// The qualifying test of document n for customer c.
bool qualifies(long n, const archives::Intfat& intfat, const archives::Tipfat& tipfat,
               const archives::Datfat& datfat, long customer, const RunParameters& run);

struct InvoiceRow {
    archives::Fattur fattur;
    archives::Fatdor fatdor;
    float qty = 0;
    float packages = 0;
};

struct Invoice {
    long customer = 0;
    std::vector<InvoiceRow> rows;
    std::vector<std::string> references;  // the reference text of each note
    std::vector<long> notes;              // the document record of each note taken
};

// The reference text of a note: "-12/A del 05.03.09 ".
std::string reference_text(const archives::Intfat& intfat, const archives::Tipfat& tipfat);

// The notes of `customer` that qualify, in document order, built into one
// invoice as the grouping says (slots 9, 12, 14, 18, 19 open).
Invoice build_invoice(archives::Archive& archive, long customer, long document_count, const RunParameters& run);

// The FATTUR/FATDOR line slots the invoice takes: rows, reference block,
// commission line.
int line_slots_needed(const Invoice& invoice, const RunParameters& run);

// What one written invoice took.
struct Written {
    long record = 0;
    long number = 0;
    double total = 0;
};

// Writes the invoice, marks its notes and posts the debit (slots 2, 9, 11,
// 12, 14, 18, 19 open), following the journal at `journal`. Throws
// std::runtime_error (in Italian) and writes nothing when the invoice cannot
// be made (too many lines, a discount with the commission that does not fit,
// a debit that does not fit); a failed write throws out as it is, leaving
// the journal for the next start.
Written write_invoice(archives::Archive& archive, const Invoice& invoice, const RunParameters& run,
                      const std::string& journal);

// The shared company that receives a copy of every invoice (DIKTA 665:3):
// 1 to 998; 0 for none. 999 names none and blocks the run.
inline constexpr long kNoSharedCompany = 999;
long shared_company_of(const archives::Dikta& company);
// Its files opened in `shared` (the codes of `own` with that company's code).
void open_shared_company(archives::Archive& shared, const archives::Archive& own, long code);
// Why a run with a copy into the shared company cannot be made (its files
// of the year missing, no destination to be the copy's customer, one it
// does not have), or empty.
std::string shared_copy_refusal(const archives::Archive& own, long code, long destination);

// The copy of an invoice into the shared company (`shared` open on it):
// the destination is the copy's customer, with that customer's commission;
// the destination field stays blank; the notes are not marked there.
// shared_copy_of builds it and throws (in Italian) what would refuse it, so
// that the run stops before the invoice it copies is made.
struct SharedCopy {
    Invoice invoice;
    RunParameters run;
};
SharedCopy shared_copy_of(archives::Archive& shared, const Invoice& invoice, const RunParameters& run);
// The copy written as that company's next invoice, numbered under its own
// counter lock and followed by a journal of its own; a failed write throws
// as write_invoice does.
Written write_shared_copy(archives::Archive& shared, const SharedCopy& copy, const std::string& journal);

}  // namespace qira::batchbill
