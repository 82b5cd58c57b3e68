// The document lines of the lot benchmarks' sample years: line k of document
// n carries lot "L<x>" of article x % 200 + 1, x running over the lots.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::bench {

inline void write_lot_lines(archives::Archive& a, long n, int lines, long lots, float quantity) {
    using namespace archives;
    for (int k = 1; k <= lines; ++k) {
        const long lot = (n * lines + k) % lots + 1;
        Fattur l;
        l.line_qty = number_field(quantity);
        l.line_article = std::to_string(lot % 200 + 1);
        W_18(l, a.buffer(Fattur_slot));
        a.put(Fattur_slot, document_line_record(n, k));
        Fatdor e;
        e.line_lot = "L" + std::to_string(lot);
        W_19(e, a.buffer(Fatdor_slot));
        a.put(Fatdor_slot, document_line_record(n, k));
    }
}

}  // namespace qira::bench
