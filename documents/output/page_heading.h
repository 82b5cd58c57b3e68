// The upper part of every page of the full layout: the page set-up, the
// sender block on plain paper, the small-print lines, the goods-supplier
// notice, the addressee area (on behalf of a principal, the registered
// office beside a destination, or the plain addressee) and the document
// line with number, date, title, page number, bank, terms and due dates.
#pragma once

#include "documents/output/layout.h"
#include "documents/output/pcl_page.h"

namespace qira::documents::output {

// What the heading prints besides the document and the settings.
struct HeadingState {
    int page = 1;
    long principal = 0;  // the party the goods are delivered for; 0 for none
};

// A page begun: the set-up and the heading, leaving 6 lines per inch, no
// bold and 12 characters per inch.
PclPage page_heading(const LoadedDocument& doc, const PrintSettings& print, const Lookups& lookups,
                     const HeadingState& state);

// "Scadenze: (" and the first three due dates; a second line with the
// fourth to sixth when the document has them (empty otherwise).
std::string due_dates_line(const LoadedDocument& doc);
std::string later_due_dates_line(const LoadedDocument& doc);

// "IBAN: " and the bank's parts, each followed by a blank.
std::string iban_line(const BankBlock& bank);

// A number in "#####" with its blanks taken away.
std::string bare_number(float value);

}  // namespace qira::documents::output
