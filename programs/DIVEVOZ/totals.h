// What the land register adds up over a member's crops: the totals per
// article (56010) that the declarations and the commitment window show,
// and the distribution of a committed quantity over the rows of one
// article by their plants.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "archives/archive.h"

namespace qira::divevoz {

// Element a of each array: over all product rows with article a of all the
// member's crops. Rows whose article lies outside 1..article count add
// nothing.
struct ArticleTotals {
    std::vector<double> plants, presumed, committed, surface;  // surface in square metres
};

// Slots 6, 312, 313 and 314 must be open.
ArticleTotals member_totals(archives::Archive& archive, long member, long per_member, long article_count);

// A distribution that cannot be made; nothing was written.
struct DistributionRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A quantity as the 8-character text of a commitment: as many decimals as
// fit (none when the whole part takes the field), trailing zeros dropped;
// nothing when even the whole part does not fit.
bool commitment_text(double kg, std::string& text);

// Spreads `kg` over the member's rows of `article` by their plants: each
// row's committed quantity becomes kg / total plants x its plants. Only the
// article's rows change, one write per crop. Throws DistributionRefused
// when the article has no plants or a share does not fit its field; then
// nothing is written. Returns the quantity per plant.
double distribute(archives::Archive& archive, long member, long per_member, long article, double kg);

}  // namespace qira::divevoz
