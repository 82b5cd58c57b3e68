// The exchange files of a retail chain for one customer's invoices and
// delivery notes of a date range: RICEZFT.TXT, one record per document with
// its totals by VAT class, and FILCONAD.TXT, a document record "01" followed
// by a line record "02" per line with a quantity. Amounts are exact
// zero-padded integers (cents, hundredths, thousandths). The formats carry
// no sign and the document key holds two digits of sequence, so a run with
// a negative amount or more than 99 documents is refused whole, naming what
// stops it, and nothing is written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "programs/docreport/reading.h"

namespace qira::docreport {

struct ExchangeRequest {
    long customer = 0;
    DateRange range;
    std::string id_a, id_b;  // the firm's two identifiers (DIKTA 498:15, 513:15)
};

struct ExchangeFiles {
    std::string ricezft, filconad;  // the files' bytes
    long documents = 0;
    std::string refusal;  // Italian; the run is refused when not empty
};

inline constexpr long kMostExchangeDocuments = 99;

// The kept documents (FT and DD of the customer in the range, slots 12, 9,
// 14, 18, 19 open) turned into both files' bytes, or the refusal.
ExchangeFiles build_exchange_files(archives::Archive& archive, PartyFiles& parties, long count,
                                   const ExchangeRequest& request);

// The RICEZFT record of document `sequence` (1 first), CR LF ended.
std::string ricezft_record(const DocumentRead& doc, const ExchangeRequest& request, std::string* refusal);
// FILCONAD records of one document: "01", then "02" for every line slot
// with a quantity.
std::string filconad_records(const DocumentRead& doc, long sequence, const ExchangeRequest& request,
                             std::string* refusal);

// Where the files go: written in the working folder (under the terminal's
// folder prefix) and copied into the chain's folder, every file first under
// a temporary name and renamed over the old one only when all are whole.
// False with `message` (Italian) when any step fails; an earlier pair then
// stays where the failure left it, never half-written.
struct ExchangeTargets {
    std::filesystem::path ricezft, filconad;  // the working copies
    std::filesystem::path folder;             // C:\1OLV
};
bool write_exchange_files(const ExchangeFiles& files, const ExchangeTargets& targets, std::string& message);

}  // namespace qira::docreport
