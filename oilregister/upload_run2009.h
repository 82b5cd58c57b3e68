// The upload run of the 2009 edition: the oil movements of a period
// collected from the documents and from the register movements, put in
// order and written as TELE.TXT records, every failed check listed in the
// error list; and the subjects not yet sent as ANAG.TXT records.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/datafile.h"
#include "archives/layout_context.h"
#include "oilregister/error_list.h"
#include "oilregister/register_pass.h"
#include "oilregister/subjects_file.h"

namespace qira::oilregister::y2009 {

// One collected operation.
struct Row {
    std::string date;          // operation date DDMMYY
    std::string doc_number;    // as the record shows it (before alignment)
    std::string doc_date;      // DDMMYY
    char party_kind = ' ';     // 'C' customer, 'F' supplier
    long party = 0;
    std::string code;          // operation code, trimmed
    std::string quantity;      // decimal text: kg for bulk, litres for packed
    std::string category;      // 1 to 4, or blank
    bool cold = false, organic = false;
    std::string lot, tank;
    char form = 'S';           // 'S' bulk, 'C' packed
    char marker = ' ';         // 'P' production, 'C' counter sale
    std::string destination_tank, destination_category;
    std::string plant;         // of origin or destination
    char mark = ' ';           // 'C' load, 'S' or 'P' unload, 'X' end of operation
    std::string end_category;
    std::string origin;        // macro-area 1, 3, 4 (blank: Italy)
    std::string specific;      // two digits or blank
    bool third_party = false;
    long principal = 0;        // 1 to 8999 customer, 9000 + n supplier n
    std::string notes;
    int priority = 3;          // within a date: lower first
    long sequence = 0;         // order of collection
    long document = 0;         // the document it comes from, 0 for a register movement
};

// A line whose article converts packed litres with coefficient 0.
using ZeroCoefficient = std::function<void(const std::string& description)>;
// The progress of the document pass: document n of count, its type and party.
using Progress = std::function<void(long n, long count, const std::string& type, const std::string& party)>;

// TE150's document loop: every document 1 to the document count (read now)
// dated in the period; only the types that move oil give rows, each oil
// line (first register mark "S" bulk or "C" packed) one row.
void rows_from_documents(archives::Archive& archive, const archives::LayoutContext& layout, const ExportPeriod& period,
                         std::vector<Row>& rows, ErrorList& errors, const ZeroCoefficient& warn = {},
                         const Progress& progress = {});

// X7's loop: every register movement 1 to the movement count (read now)
// dated in the period and not marked "N".
void rows_from_moves(archives::Archive& archive, const ExportPeriod& period, std::vector<Row>& rows);

struct Firm {
    std::string cuaa;       // 16 wide
    std::string plant_id;   // as the company record holds it
    std::string send_date;  // DDMMYY
};

// The rows in order (date, priority, collection) as records 1, 2, ... of
// `tele` (925 bytes), operation numbers restarting on every date; an "L"
// bulk unload and an "L" packed load of one date (of one document, when
// they come from documents) become one record. Returns the records written.
long write_movements(archives::Archive& archive, std::vector<Row> rows, const Firm& firm, archives::DataFile& tele,
                     ErrorList& errors);

// ANAELAB: customers 1 to `customers`, then suppliers 1 to `suppliers`,
// not marked "X" or "E"; each complete one a record of `anag` (660 bytes),
// the others listed. Returns the parties written.
std::vector<SentParty> write_subjects(archives::Archive& archive, const std::string& cuaa, long customers,
                                      long suppliers, archives::DataFile& anag, ErrorList& errors);

}  // namespace qira::oilregister::y2009
