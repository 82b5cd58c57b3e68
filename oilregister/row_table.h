// The row table of an export run: the operations of the period as rows of
// 41 columns, put in order by their keys and turned, one by one, into the
// movement records of TELE.TXT, every failed check listed.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "oilregister/code_rules.h"
#include "oilregister/error_list.h"

namespace qira::oilregister {

// One operation: column c at cols[c - 1] (1 date 20YYMMDD, 2 document
// number, 3 document date DDMMYY, 4 counterpart kind C/F, 5 its number, 6
// operation code, 8 quantity, 9 category, 10 cold-extracted, 11 organic,
// 12 lot, 13 tank, 14 product kind S/C/Z, 16 destination tank, 18 plant,
// 19 direction C/S/P/X, 20 end category, 21 macro-area, 22 specific origin,
// 23 work for others, 24 principal, 25 notes, 34 harvest year, 35 and 36
// collar series, 37 packaging capacity, 38 certificate date, 39 certificate
// number, 40 not-labelled flag, 41 second quantity), and the order key the
// pass gives it within its date.
struct ExportRow {
    std::array<std::string, 41> cols;
    std::string order_key;
    std::string& col(int c) { return cols[static_cast<size_t>(c - 1)]; }
    const std::string& col(int c) const { return cols[static_cast<size_t>(c - 1)]; }
};

// What every record takes from the firm and the run.
struct ExportFirm {
    std::string cuaa;          // the firm's CUAA
    std::string plant_id;      // the registry plant number
    long operation_base = 0;   // added to every operation number
};

// The look-ups of the records: a party's registry subject code ('C'
// customer, 'F' supplier) and a tank's registry identifier.
struct ExportLookups {
    std::function<std::string(char kind, long number)> subject_code;
    std::function<std::string(long tank)> tank_identifier;
};

// The correction options of a run: the records of one operation code sent
// late take their numbers from a starting progressive and the operation
// date given, with a note that says when they happened; "only this code"
// leaves every other record out.
struct Correction {
    std::string code;  // trimmed; empty: no correction
    bool only_this = false;
    long start = 0;    // the first progressive
    std::string date;  // DDMMYY; blank: numbers and dates as they are
    std::string note1, note2;
};

class RowTable {
public:
    // ZRIGA. The table has no fixed limit: the row number in the key has
    // six digits and the rows are held in a vector.
    void add(ExportRow row);
    size_t size() const { return rows_.size(); }

    // XX10 and TRIG: the rows in key order as movement records 1, 2, ... of
    // the open slot 100 of `archive`, operation numbers restarting at 1 on
    // every date; returns the records written.
    long write_records(archives::Archive& archive, const ExportFirm& firm, const ExportLookups& lookups,
                       const CodeRules& rules, ErrorList& errors, const Correction& correction = {}) const;

private:
    // A deque: a year's rows of 41 columns are never moved as it grows.
    std::deque<ExportRow> rows_;
    std::vector<std::string> keys_;
};

// Whether a trimmed operation code is one the registry takes (the first
// 117 codes of the operation-code list, AP to TR1).
bool registry_operation_code(std::string_view code);

}  // namespace qira::oilregister
