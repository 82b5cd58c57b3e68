// CALCOLA: the day-by-day picture of the pomace season, rebuilt from the
// files on every call: pomace entered (the intake movements), the stored
// processing (LAVS), hexane loaded (goods-received documents of the
// season's two years), the running stocks, and for one month the figures
// carried in and the month's totals. Nothing here is stored.
#pragma once

#include <array>
#include <vector>

#include "archives/archive.h"
#include "programs/DEROR/season.h"

namespace qira::deror {

// Tables by month (1-12) and day (1-31); index 0 of both is never used.
using DayTable = std::array<std::array<float, 32>, 13>;

// The ten figures of the screen's and the register's columns, in order:
// pomace entered, processed, stock, crude oil, spent pomace, pits, destoned
// pomace, hexane loaded, hexane consumed, hexane stock.
using ProcessingFigures = std::array<float, 10>;
enum Column { kEntered, kProcessed, kPomaceStock, kCrudeOil, kSpent, kPits, kDestoned, kHexaneLoaded, kHexaneUsed, kHexaneStock };

struct ProcessingMonth {
    DayTable entered{}, processed{}, pomace_stock{}, crude_oil{}, tank{}, spent{}, pits{}, destoned{},
        hexane_loaded{}, hexane_used{}, hexane_stock{};
    ProcessingFigures carried_in{};
    ProcessingFigures month{};
    // The movements left out: a damaged entry date or one outside the
    // season (a cancelled movement, with no date, is not among them).
    std::vector<long> skipped;

    // Carried in + month for the flows, the month's end stock for the stocks.
    ProcessingFigures carried_forward() const;
    // The ten day values of (month, day) in column order.
    ProcessingFigures day(int month, int day) const;
};

struct ProcessingInputs {
    Season season;
    long movement_count = 0;
    long hexane_article = 0;      // 0: none
    float hexane_carried = 0;     // the hexane stock on 1 September
};

// The picture for month `month` (1-12). `archive` has MOVS and LAVS open;
// the documents of the season's two years are read through an archive of
// their own with `archive`'s codes, and only when their files exist, so the
// program's open files and counters are left as they are.
ProcessingMonth CALCOLA(archives::Archive& archive, const ProcessingInputs& inputs, int month);

// The day and month of a DDMMYY text (1-31, 1-12), or false when it is not
// such a date.
bool day_and_month(std::string_view ddmmyy, int& day, int& month);

}  // namespace qira::deror
