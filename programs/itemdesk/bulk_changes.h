// The changes itemdesk makes over the whole article archive at once: the
// price lists raised or lowered by a percentage for a supplier and a
// category, and one VAT rate replaced by another. Each pass reads the
// articles in runs and rewrites only the records it changes, field by field
// (every other byte stays as stored). The caller counts first, asks, backs
// the archive up (backup_articles) and only then applies.
#pragma once

#include <filesystem>
#include <string>

#include "archives/archive.h"

namespace qira::itemdesk {

struct PriceChange {
    long supplier = 0;     // 0: every supplier
    std::string category;  // the statistics code; blank, "0" or below "0": every article
    char sign = '+';
    double percent = 0;
    int price_decimals = 2;
    std::string work_date;  // DDMMYY, the date of the last price-list change
};

// The articles 1 to `count` the change selects, and the change applied to
// them: returns the articles rewritten. Prices of 0 or below stay; the
// others are rounded to the price decimals.
long count_price_change(archives::Archive& archive, long count, const PriceChange& change);
long apply_price_change(archives::Archive& archive, long count, const PriceChange& change);

// The articles whose whole VAT rate (whole percent and hundredths) is
// `old_rate`, and the new whole rate written in their place.
long count_vat_change(archives::Archive& archive, long count, long old_rate);
long apply_vat_change(archives::Archive& archive, long count, long old_rate, long new_rate);

// ARTICO copied beside itself with ".BAK" added to its name (ARTICO25.001
// to ARTICO25.001.BAK) before a pass rewrites it; std::runtime_error in
// Italian when the copy fails.
std::filesystem::path backup_articles(archives::Archive& archive);

}  // namespace qira::itemdesk
