// The warehouse-movement run: the productions of a date range not yet in a
// production document, gathered pass by pass into documents. A pass takes
// the first such production in record order and every later one with the
// same lot, tank, oil kind, customer and collar serials (a value still empty
// in the group takes any).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "archives/archive.h"
#include "archives/layout_context.h"
#include "programs/makedesk/production_document.h"

namespace qira::makedesk {

struct Gathered {
    ProductionDocument document;
    std::vector<long> productions;  // the productions gathered, in record order
    double litres = 0;              // of the last one gathered (shown while the run goes)
    // Bottled oil whose kind has no 1-litre article in the settings: the
    // document holds the oil line alone, which the register takes as S7.
    bool no_litre_article = false;
};

// The 1-litre article of an oil-kind letter among the settings' five (V, E,
// O, F, R in this order); 0 for any other letter.
long one_litre_article(const std::array<long, 5>& articles, char letter);

// One pass over productions 1 to `count` dated from `from` to `to` (their
// sort numbers, both ends included); none when no production is left.
// Slots 24, 6 and 3 must be open.
std::optional<Gathered> gather(archives::Archive& archive, long count, float from, float to,
                               const std::array<long, 5>& one_litre, const archives::LayoutContext& context);

struct RunResult {
    int documents = 0;
    int productions = 0;
};

// The whole run: each pass's document written first (WDOC), then each of
// its productions marked registered under its record's lock. A pass whose
// productions were marked by another terminal meanwhile is gathered again;
// one that books nothing (no oil, no litres) is marked without a document.
// `shown` sees each pass before it is written; `result` counts as it goes.
// A failed write throws; what was written before it stays written and
// marked. `whole`, when given, runs the writes of each pass (its document
// and the marks) so that they are whole or absent.
void create_movements(archives::Archive& archive, long count, float from, float to,
                      const std::array<long, 5>& one_litre, const archives::LayoutContext& context, RunResult& result,
                      const std::function<void(const Gathered&)>& shown = {},
                      const std::function<void(const std::function<void()>&)>& whole = {});

}  // namespace qira::makedesk
