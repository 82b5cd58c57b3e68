// The printed stock reports through the program's print job.
#pragma once

#include <string>
#include <string_view>

#include "stock/context.h"

namespace qira::stock {

// Starts a print job with the stock reports' options "11.1.1" and the given
// pitch, writes the report's lines (CR LF separated) and ends the job. A job
// the user declines prints nothing. Returns why it failed, or empty.
std::string print_report(StockContext& context, std::string_view pitch, std::string_view report);

}  // namespace qira::stock
