// The two-up delivery voucher of a counter sale: the same voucher twice side
// by side on a landscape sheet, the left copy from column 1 and the right
// one from column 84, as text lines. A voucher longer than a sheet goes on
// on the next one under the heading again; the total stands on the last.
#pragma once

#include <string>
#include <vector>

#include "documents/output/layout.h"

namespace qira::documents::output {

// Body lines of one sheet, below the heading and above the foot.
inline constexpr int kVoucherLinesPerSheet = 24;

// The voucher's text: each element one line to be ended by CR LF, the last
// one the form feed that ends the sheet (written without a line end).
std::vector<std::string> voucher_lines(const LoadedDocument& doc, const archives::Dikta& company,
                                       const Lookups& lookups);

}  // namespace qira::documents::output
