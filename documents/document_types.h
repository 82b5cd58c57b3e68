// The 23 document types and everything the document routines decide by the
// type code: party archive, number series, stock and turnover on saving,
// payment-schedule file, balance check and what follows the save. Every
// document routine asks this one table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "archives/layouts.h"
#include "platform/console/console.h"

namespace qira::documents {

// Whose documents these are: the party type of the archives (1 customers,
// 2 suppliers).
enum class PartyArchive { customers = 1, suppliers = 2 };

// Where a new document's proposed number comes from.
enum class NumberSeries {
    invoice,       // INDFAT offset 5: FT, NA, FD, FA, FC
    credit_note,   // offset 47: NC
    au_of,         // offset 37, shared by AU and OF
    ddt,           // offset 10; a delivery voucher ("B") takes offset 103
    receipt,       // offset 20: RI
    order,         // offset 67, shared by PX and OC
    always_zero,   // FP: always "0"
    typed_blank,   // CA, CD, RD, RC: left blank for the user
    not_assigned,  // SC, CO, FR, PR, PT, DA: the field keeps what it holds
};

// Article stock when the document is saved.
enum class StockMove { unload, load, none };

// Party turnover when the document is saved.
enum class Turnover {
    ft,              // debit + total; credit + total when paid at once or a new
                     // document with a term without instalments
    debit,           // debit + total; credit + total only for a new document
                     // with a term without instalments (NA, RI, CO, FA, FC, FD)
    minus_debit,     // customer debit - total (NC)
    credit,          // party credit + total (CA, CD, AU, FR, RC)
    none,
};

enum class ScheduleFile { receivables, payables };  // SCAATT, SCAPAS

struct DocumentType {
    std::string_view code;
    std::string_view caption;  // as stored, lower case: "fattura"
    PartyArchive party;
    NumberSeries series;
    StockMove stock;
    Turnover turnover;
    ScheduleFile schedule;
    bool print_after_save;

    bool suppliers() const { return party == PartyArchive::suppliers; }
    // "FORNITORE" or "CLIENTE  ", the header label beside the party code.
    std::string_view party_label() const { return suppliers() ? "FORNITORE" : "CLIENTE  "; }
    // The pick-list row: code, blank, point, caption, padded to 30.
    std::string row_text() const;
};

// The 23 types in pick-list order.
std::span<const DocumentType> document_types();
// The type of a code (the first two characters are compared), or nullptr for
// a code that is none of the 23.
const DocumentType* find_document_type(std::string_view code);
// The party archive of a code; anything that is not a supplier type reads
// as customers (an empty or cancelled record included).
PartyArchive party_archive_of(std::string_view code);

// The counter value a new document's number is proposed from (the proposal is
// this + 1), read from INDFAT record 1; -1 when the type has no counter.
// `voucher` is the delivery-voucher mark of a DD.
long series_counter(NumberSeries series, const archives::Indfat& counters, bool voucher);

// TIDOC: the 23 rows in a pick list titled "TIPO DOCUMENTO"; returns the
// chosen row (1 to 23) or -1 on ESC.
int TIDOC(console::Console& console);

}  // namespace qira::documents
