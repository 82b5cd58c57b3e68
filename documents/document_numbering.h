// The numbers a document takes when it is saved, reserved before any of its
// records is written, all in one step under the lock of INDFAT record 1, so
// that two terminals saving at once never take the same record or the same
// printed number, their records follow the order of their numbers, and no
// other program's counter in that record is ever rolled back.
#pragma once

#include <string>
#include <string_view>

#include "archives/archive.h"
#include "documents/document_types.h"

namespace qira::documents {

// The INDFAT field a series counts in; empty for a type without one.
std::string_view series_field(NumberSeries series, bool voucher);

struct NumberRequest {
    long record = 0;           // the record the document was started in
    bool new_document = false;
    NumberSeries series = NumberSeries::not_assigned;
    bool voucher = false;      // a delivery voucher ("B") counts apart
    long number = 0;           // the printed number as it stands
    long proposed = 0;         // the number the header proposed; 0 for none
    bool renumber = false;     // a stored document turned into a type of another series
    // A new document in a record already counted (a cancelled one filled
    // again, a quote turned into its invoice): it keeps its record and its
    // typed number, and the count of documents stays.
    bool refill = false;
};

struct NumberGrant {
    long record = 0;
    long number = 0;
    long linked = 0;           // the absolute progressive of a new document; 0 otherwise
    bool number_moved = false;  // another terminal took the proposed number
};

// A new document whose record another terminal took moves to the next free
// one; a proposed number another terminal took becomes the next free one;
// a typed number raises its counter to it (counters only grow); a new
// document takes the next absolute progressive. A stored document keeps
// its record and number and changes no counter, unless it is renumbered:
// then its proposed number is taken as a new document's is.
NumberGrant reserve_numbers(archives::Archive& archive, const NumberRequest& request);

}  // namespace qira::documents
