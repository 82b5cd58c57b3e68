// One day of the daily processing: the products and hexane worked out from
// the processing percentages, and the save of the day, which changes only
// that day's fields of the month's record (re-read under its lock) and
// moves the difference into the articles' and the receiving tanks' stock.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::deror {

// The day's texts in the order of the month record's groups.
enum DayField { kDayProcessed, kDayOil, kDaySpent, kDayHexane, kDayPits, kDayDestoned, kDayTank };
using DayTexts = std::array<std::string, 7>;

// The day `day` (1-31) of a month record.
DayTexts day_texts(const archives::Lavs& month, int day);

// LAV200: the other values of a day from the pomace processed, as texts in
// number-to-text form; the tank is left as it was.
DayTexts worked_out(float processed, const archives::Pars& parameters, const DayTexts& before);

// Where a saved day's quantities go: the articles of spent pomace, crude
// pomace oil, pits, destoned pomace and hexane (0: none) and the counts of
// articles and tanks that bound them.
struct DayTargets {
    std::array<long, 5> articles{};
    long article_count = 0;
    long tank_count = 0;
};
DayTargets day_targets(const archives::Pars& parameters, long article_count, long tank_count);

// LAV300: day `day` of record `month` becomes `texts`; each article gets
// new - old on its loads (hexane: on its unloads), the tank stored before
// loses its old oil and the tank now named gains the new. An article or
// tank beyond its count is left alone and named in the notes returned.
std::vector<std::string> save_day(archives::Archive& archive, int month, int day, const DayTexts& texts,
                                  const DayTargets& targets);

}  // namespace qira::deror
