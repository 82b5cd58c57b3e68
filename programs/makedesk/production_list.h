// PRODUZ.CSV, the list of productions the archive hands to the search tool:
// the column names, the format line, then one line per production whose
// record holds one, the production number as its key.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/layout_context.h"

namespace qira::makedesk {

// The list of productions 1 to `count` (slots 24, 6, 3 and 82 open), CR LF
// line ends. Texts go through the list rule of the suite, so that a comma or
// a quote in them never shifts a column.
std::string production_list(archives::Archive& archive, long count, const archives::LayoutContext& context);

}  // namespace qira::makedesk
