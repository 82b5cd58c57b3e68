// The lists of the payment schedule: the instalment search list for the
// search tool, and the due-date list of a period (for listpress, or printed
// through the print job where listpress is not installed).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/archive.h"
#include "framework/print_job.h"

namespace qira::duedesk {

// A due date as the lists sort and show it: "20YY.MM.DD", "0000.00.00" for none.
std::string list_due_date(std::string_view ddmmyy);

// The instalment search list: its two heading lines and one line per
// instalment record 1..count (slot 38 open, parties on slot 2 up to
// `parties`), the record number last as the key. Lines end with CR LF; the
// text is in the Windows code page the search tool reads.
std::string search_list(archives::Archive& archive, long count, long parties);

struct DueListChoice {
    std::string from, to;  // DDMMYY, both included
    char paid = 'N';       // 'S' paid, 'N' not paid, 'T' all
    long party = 0;        // 0 every party
};

// The records of the list in its order (blank flags, then "N", then "S";
// each by due date, then by record), those the choice selects.
std::vector<long> due_list_records(archives::Archive& archive, long count, const DueListChoice& choice);

// The list for listpress: title, columns, print formats and one line per
// selected instalment (account names from slot 43).
std::string due_list_file(archives::Archive& archive, long count, long parties, const DueListChoice& choice,
                          std::string_view company_name);

// The same list printed into a started print job, pages with their heading.
void due_list_print(framework::PrintJob& job, archives::Archive& archive, long count, long parties,
                    const DueListChoice& choice, std::string_view company_name);

}  // namespace qira::duedesk
