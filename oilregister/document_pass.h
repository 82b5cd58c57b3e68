// The documents of an export period as rows of the row table (current
// edition): every oil or pomace line of the types that move oil, each with
// its own operation code.
#pragma once

#include <functional>
#include <string>

#include "archives/archive.h"
#include "archives/layout_context.h"
#include "oilregister/register_pass.h"
#include "oilregister/row_table.h"

namespace qira::oilregister {

// The document type as the registry's tables know it: the accompanying
// invoices and the customer returns count as invoices (FT), the
// productions of another kind as productions (PR).
std::string registry_document_type(const std::string& type);

// CONTRCAU: the default code ("C0 ", "S1 " ...) and direction ('C', 'S') of
// a line of product kind 'S', 'C' or 'Z'; no code when no row matches.
struct DefaultCode {
    std::string code;
    char direction = ' ';
};
DefaultCode CONTRCAU(char kind, const std::string& type, bool first_line, bool party_without_vat);

// TE150's document loop: documents 1 to the document count (read now)
// dated in the period. `warn` is told of a packed line whose article has
// no kg/litre coefficient. Returns the rows added.
long rows_from_documents(archives::Archive& archive, const archives::LayoutContext& layout, const ExportPeriod& period,
                         RowTable& table, const std::function<void(long article, const std::string& name)>& warn = {});

}  // namespace qira::oilregister
