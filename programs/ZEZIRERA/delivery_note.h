// The delivery note made from the open pallet lists of one customer and
// date (optionally of one consignee, optionally a hand-picked subset): the
// rows are summed into note lines by article, unit price, lot and calibre,
// everything that can refuse the note is checked before anything is
// written, the lists are claimed (marked "X" under each header's lock, so
// that two terminals never make two notes of one list), the document's
// record and numbers are reserved with the document program's routine, and
// the note is written lines first, type record last.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::zezirera {

struct NoteSelection {
    std::string date;          // the lists' date, DDMMYY
    long customer = 0;
    long consignee = 0;        // 0: any consignee
    std::vector<long> chosen;  // the lists picked by hand; empty: every list that qualifies
};

struct NoteLine {
    long article = 0;
    float packages = 0;
    float net = 0;
    float price = 0;
    std::string lot;
    std::string calibre;
    std::vector<long> lists;  // the lists its rows come from
};

struct CollectedNote {
    std::vector<long> lists;  // the lists taking part, in number order
    std::vector<NoteLine> lines;
};

// The transport data typed in the window: kept where the document program
// keeps a note's transport data (PARFATAC record 1), carrier 1 in its
// carrier lines.
struct NoteTransport {
    std::string transport_by = "VETTORE";
    std::string goods_appearance = "CASSE";
    std::string transport_reason = "VENDITA";
    long carrier = 0;
    archives::Party carrier_record;
};

// Whether list `header` (number n) takes part in the selection.
bool takes_part(long n, const archives::Intdis& header, const NoteSelection& selection);

// The lists 1..count that take part and their rows summed (slots 56, 57 open).
CollectedNote collect(archives::Archive& archive, long count, const NoteSelection& selection);

// Why the note cannot be made, in Italian, naming the lists; empty when it
// can: a line of net 0 or less, packages too many for the note's field,
// more lines than a document holds.
std::string refusal(const CollectedNote& note);

struct WrittenNote {
    long record = 0;
    long number = 0;
};

// Thrown when a list was delivered by another terminal meanwhile; nothing
// of the note is written.
struct ListTaken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes the note dated `work_date` (slots 6, 9, 11, 12, 14, 18, 19, 56, 32
// opened as needed) and marks its lists. A refusal throws
// std::invalid_argument with its text before anything is written.
WrittenNote write_note(archives::Archive& archive, const CollectedNote& note, const NoteSelection& selection,
                       const std::string& work_date, const NoteTransport& transport);

}  // namespace qira::zezirera
