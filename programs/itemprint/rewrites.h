// Items 6, 7, 11 and 12: the passes that change the article and component
// archives. Each first counts what it would change (for the question), the
// file is copied beside itself (.BAK) before the first write, and every
// record is re-read and changed under its record lock, only in the fields
// the pass owns, so that a stock another terminal posts meanwhile is kept;
// a record that no longer qualifies when it is read again is left as it is.
// The first write that fails stops the pass and is said.
#pragma once

#include <string>
#include <vector>

#include "programs/itemprint/books.h"

namespace qira::itemprint {

struct RewriteResult {
    long changed = 0;
    long left = 0;  // changed by another terminal meanwhile, left alone
    std::string error;  // why the pass stopped, empty when it ran through
};

// The backup of a slot's file beside it, its name with ".BAK" added;
// empty or why it could not be made.
std::string back_up(archives::Archive& archive, int slot);

// Item 7: articles with stock below 0. Mode 1 blanks inventory, loaded and
// unloaded; mode 2 sets unloaded to inventory + loaded.
std::vector<long> negative_stock(Books& books);
RewriteResult zero_negative_stock(Books& books, const std::vector<long>& articles, int mode);

// Item 6: articles whose price lists 1 to 5 change when rounded to the
// decimals the prices are kept to; only those are written.
std::vector<long> unrounded_prices(Books& books);
RewriteResult round_price_lists(Books& books, const std::vector<long>& articles);

// Item 11: articles with stock at or below 0, those still in use (a
// component of another article, the article of a lot, on an order to or
// from a party) kept apart.
struct DeletionPlan {
    std::vector<long> deleted;
    std::vector<long> in_use;
};
DeletionPlan deletion_plan(Books& books);
// Each article becomes the blank record "ZZ" (description and both
// alternative codes) with empty sizes; one whose stock rose meanwhile is left.
RewriteResult delete_articles(Books& books, const std::vector<long>& articles);

// Item 12: component rows without a component article that still hold a
// quantity or a text (rows never written are no business of the pass).
std::vector<long> stale_component_rows(Books& books);
RewriteResult clear_component_rows(Books& books, const std::vector<long>& rows);

}  // namespace qira::itemprint
