// The paper oil register of the 2009 edition: the entry rows of the
// documents, the running balances from the opening values, and the printed
// pages with their heads, entries and carried balances.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layout_context.h"
#include "archives/layouts.h"

namespace qira::oilbook09 {

// The 16 running totals, bulk then packed: exclusive extra virgin load,
// unload; exclusive virgin load, unload; prevalent extra virgin load,
// unload; prevalent virgin load, unload.
using Balances = std::array<double, 16>;

// One entry row of a document line (38000): the row text of fixed
// positions and its parts.
struct EntryRow {
    std::string code;       // positions 1-8
    char direction = 'C';   // 9: 'C' load, 'S' unload
    char form = 'S';        // 10: 'S' bulk, 'C' packed
    char kind = 'E';        // 11: 'E' extra virgin, 'V' virgin
    char origin = 'E';      // 12: 'E' exclusive, 'P' prevalent
    std::string lot;        // 13-24: the line's recipient or lot
    double quantity = 0;    // 25-30, a whole number
    char sign = ' ';        // 31: "+" or "-" for MI rows
    std::string key() const;  // positions 1 to 24
};

// The rows of document n: its oil lines by type and code, rows with the
// same positions 1 to 24 merged. `type` is the document's type.
std::vector<EntryRow> entry_rows(archives::Archive& archive, const archives::LayoutContext& layout, long n,
                                 const std::string& type, const std::string& own_code, bool customer_without_vat);

// RIPO: a row's quantity added to its running total; the load or unload by
// the document type, MI, PI and PR by the row's own mark.
void RIPO(Balances& totals, const std::string& type, const EntryRow& row);

// What the print needs of the firm.
struct RegisterFirm {
    std::string name, town;
};

// The register of the period as printed lines ("\f" ends a page): the
// documents in date order, rows before `from` only carried, rows after `to`
// left out. `lines_per_page` 36 or 60.
std::vector<std::string> register_lines(archives::Archive& archive, const archives::LayoutContext& layout,
                                        const std::string& from, const std::string& to, const Balances& opening,
                                        const RegisterFirm& firm, int lines_per_page,
                                        const std::function<void(long, long, const std::string&)>& progress = {});

}  // namespace qira::oilbook09
