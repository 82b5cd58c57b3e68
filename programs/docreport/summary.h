// The document summary (the report loop 1000 and its print 40000 to 42500):
// the documents of the selection, one row each with taxable, VAT and
// document total, the grand totals at the end (credit notes subtract), in
// party alternative-code order when asked.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "framework/print_job.h"
#include "programs/docreport/reading.h"

namespace qira::docreport {

// The selection screen's values, kept from one run to the next.
struct Selection {
    DateRange range;
    std::string from_text, to_text;  // DDMMYY as entered
    char output = 'S';                 // S print, C list in the editor, E list as a spreadsheet
    char side = 'C';                   // C customers, F suppliers
    long party = 0;                    // 0 all
    long destination = 0;              // 0 all; customers only
    std::string destination_name;
    std::string zone;                  // blank all
    long payment = 0;                  // 0 all
    bool quantities = true;
    char kind = 'F';                   // F, D, C, P, B, T
    std::string suffix;                // trimmed; empty all
    bool by_alt_code = false;
};

// Whether a document's headers pass the selection's filters (party, side,
// destination, payment, date, zone, kind, suffix), before its lines are
// read.
bool kept_by_selection(const Selection& s, const DocumentRead& doc);

// What the page heading names.
struct SummaryHeading {
    std::string company_name, address1, address2, phone;
};

struct SummaryResult {
    long rows = 0;
    double taxable = 0, vat = 0, total = 0, quantity = 0;
};

// The whole summary into the open print job: documents 1 to `count`, with
// pages of `lines_per_page` lines.
SummaryResult print_summary(archives::Archive& archive, PartyFiles& parties, long count, const Selection& s,
                            const SummaryHeading& heading, framework::PrintJob& job, int lines_per_page);

// The row of one document (40500), without the line end.
std::string summary_row(const DocumentRead& doc, bool quantities, double quantity);

// "Kg.": the quantities of the document's article lines.
double article_quantity(const DocumentRead& doc);

// The in/out card: invoices and delivery notes (in) against goods received
// and self-invoices (out) of the range, documents without a party left out.
struct InOut {
    long in_count = 0, out_count = 0;
    double in_total = 0, out_total = 0;
};
InOut in_out_totals(archives::Archive& archive, PartyFiles& parties, long count, const DateRange& range);

}  // namespace qira::docreport
