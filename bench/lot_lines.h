// The sample year of the lot benchmarks: its size, and its document lines
// (line k of document n carries lot "L<x>" of article x % 200 + 1, x
// running over the lots).
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::bench {

// 5,000 documents of 10 lines each over 2,000 lots.
inline constexpr long kSampleDocuments = 5000;
inline constexpr int kSampleLines = 10;
inline constexpr long kSampleLots = 2000;

// The lines of document n, each of `quantity`.
inline void write_lot_lines(archives::Archive& a, long n, float quantity) {
    using namespace archives;
    for (int k = 1; k <= kSampleLines; ++k) {
        const long lot = (n * kSampleLines + k) % kSampleLots + 1;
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
