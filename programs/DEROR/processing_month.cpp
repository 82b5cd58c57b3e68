/*
 * Rebuilds the pomace season as tables by month and day, then draws one month's totals from them.
 * CALCOLA first fills the daily flows from the movements, the stored processing and the documents
 * of two years; the running stocks are added up from those flows, and the carried and monthly
 * figures from both, so the order of the steps matters. Tables are indexed by calendar month, but
 * stocks run in season order, from September to August.
 */
#include "programs/DEROR/processing_month.h"

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "programs/DEROR/movement_loader.h"
#include "programs/DEROR/year_documents.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

constexpr int lines_per_document = 100;

// The season's months up to and including `last`, in season order.
std::vector<int> months_up_to(int last) {
    // For January the result is 9, 10, 11, 12, 1. The month asked for is always the last entry,
    // which CALCOLA relies on when it sums the earlier ones.
    std::vector<int> months;
    for (int m : {9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8}) {
        months.push_back(m);
        if (m == last) break;
    }
    return months;
}

float sum_month(const DayTable& table, int m) {
    float s = 0;
    for (int d = 1; d <= 31; ++d) s += table[static_cast<size_t>(m)][static_cast<size_t>(d)];
    return s;
}

// Hexane on the goods-received documents of one year whose month `keep`
// accepts; the year's files are opened only when all of them exist.
template <typename Keep>
void hexane_of_year(const Codes& codes, std::string_view year, long article, Keep keep, DayTable& loaded) {
    // Without a hexane article there is nothing to look for, and no file is opened.
    if (article <= 0) return;
    const auto opened = open_year_documents(codes, year, {Indfat_slot, Tipfat_slot, Intfat_slot, Fattur_slot});
    if (!opened) return;
    Archive& docs = *opened;
    const long count = year_document_count(docs);
    // Only the fields looked at are read out of the records: the type, the
    // date, and of each of the hundred line slots its article and quantity.
    const FieldLayout& type_field = field_layout(Tipfat_slot, "doc_type");
    const FieldLayout& date_field = field_layout(Intfat_slot, "doc_date");
    const FieldLayout& article_field = field_layout(Fattur_slot, "line_article");
    const FieldLayout& qty_field = field_layout(Fattur_slot, "line_qty");
    for (long n = 1; n <= count; ++n) {
        // The type is read first, so documents of other types cost one read and not a hundred more
        // for their lines.
        docs.get(Tipfat_slot, n);
        if (docs.buffer(Tipfat_slot).text(type_field.offset, type_field.width) != "CA") continue;
        docs.get(Intfat_slot, n);
        int day = 0, month = 0;
        // A calendar year holds parts of two seasons, so `keep` picks the months that belong to
        // this one. A document with an unreadable date is passed over too.
        if (!day_and_month(docs.buffer(Intfat_slot).text(date_field.offset, date_field.width), day, month) ||
            !keep(month))
            continue;
        // Document n owns a fixed block of line records: document 3 has 201 to 300.
        for (long k = (n - 1) * lines_per_document + 1; k <= n * lines_per_document; ++k) {
            docs.get(Fattur_slot, k);
            const Record& line = docs.buffer(Fattur_slot);
            // Quantities are added, so several lines or documents of the same day build up one
            // figure.
            if (stock::whole(nul_to_blank(line.text(article_field.offset, article_field.width))) == article)
                loaded[static_cast<size_t>(month)][static_cast<size_t>(day)] +=
                    read_single(nul_to_blank(line.text(qty_field.offset, qty_field.width)));
        }
    }
}

}  // namespace

// The accepted ranges are those of DayTable's indexes, so a true result may index a table
// directly. The last two characters need only be digits. The outputs may already be set when the
// result is false, so the caller must test it first.
bool day_and_month(std::string_view ddmmyy, int& day, int& month) {
    if (ddmmyy.size() < 6) return false;
    for (size_t k = 0; k < 6; ++k)
        if (ddmmyy[k] < '0' || ddmmyy[k] > '9') return false;
    day = (ddmmyy[0] - '0') * 10 + (ddmmyy[1] - '0');
    month = (ddmmyy[2] - '0') * 10 + (ddmmyy[3] - '0');
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// The values must follow the order of Column, since callers index the result by it. Nothing checks
// m and d, which must lie within the tables.
ProcessingFigures ProcessingMonth::day(int m, int d) const {
    const size_t mi = static_cast<size_t>(m), di = static_cast<size_t>(d);
    return {entered[mi][di], processed[mi][di], pomace_stock[mi][di], crude_oil[mi][di], spent[mi][di],
            pits[mi][di],    destoned[mi][di],  hexane_loaded[mi][di], hexane_used[mi][di], hexane_stock[mi][di]};
}

// Flows add up, stocks do not: 300 processed before and 50 this month carry 350 forward, while a
// closing stock of 120 stays 120.
ProcessingFigures ProcessingMonth::carried_forward() const {
    ProcessingFigures f{};
    for (size_t c = 0; c < f.size(); ++c)
        f[c] = c == kPomaceStock || c == kHexaneStock ? month[c] : carried_in[c] + month[c];
    return f;
}

ProcessingMonth CALCOLA(Archive& archive, const ProcessingInputs& in, int month) {
    ProcessingMonth p;
    // A month out of range gives a picture of zeros, before the number is used as an index.
    if (month < 1 || month > 12) return p;

    // Pomace entered: the net weight of each movement on its entry day.
    Movs f;
    for (long i = 1; i <= in.movement_count; ++i) {
        archive.get(Movs_slot, i);
        L_71(archive.buffer(Movs_slot), f);
        // NULs become blanks first, so a date made up of NULs also counts as empty.
        const std::string date = nul_to_blank(f.pom_entry_date);
        if (trim(date).empty()) continue;  // a cancelled movement
        int day = 0, m = 0;
        // The text is checked as a date before the season is asked about it; the record number of
        // a movement that fails either test is kept.
        if (!day_and_month(date, day, m) || !in.season.contains(date)) {
            p.skipped.push_back(i);
            continue;
        }
        LoadedMovement loaded;
        loaded.fields = f;
        // The net weight is worked out here from the fields just copied, so it can be read only
        // afterwards.
        price_movement(loaded);
        p.entered[static_cast<size_t>(m)][static_cast<size_t>(day)] += loaded.net;
    }

    // The stored processing.
    Lavs lavs;
    // The record number is the calendar month. The stored days count from 0 and the tables from 1,
    // hence d - 1.
    for (size_t m = 1; m <= 12; ++m) {
        archive.get(Lavs_slot, static_cast<long>(m));
        L_73(archive.buffer(Lavs_slot), lavs);
        for (size_t d = 1; d <= 31; ++d) {
            p.processed[m][d] = read_single(lavs.day_column0[d - 1]);
            p.crude_oil[m][d] = lavs.day_column1[d - 1].value;
            p.spent[m][d] = lavs.day_column2[d - 1].value;
            p.hexane_used[m][d] = lavs.day_column3[d - 1].value;
            p.pits[m][d] = lavs.day_column4[d - 1].value;
            p.destoned[m][d] = lavs.day_column5[d - 1].value;
            p.tank[m][d] = lavs.day_column6[d - 1].value;
        }
    }

    // Hexane loaded: September to December of the first year, January to
    // August of the second.
    auto two_digits = [](int y) { return std::string(1, static_cast<char>('0' + y / 10)) + static_cast<char>('0' + y % 10); };
    // The year is passed as two digits, 7 becoming "07". The two month tests do not overlap, so
    // each month is filled from one year only.
    hexane_of_year(archive.codes(), two_digits(in.season.first_year), in.hexane_article,
                   [](int m) { return m >= 9; }, p.hexane_loaded);
    hexane_of_year(archive.codes(), two_digits(in.season.second_year), in.hexane_article,
                   [](int m) { return m <= 8; }, p.hexane_loaded);

    // Running stocks from 1 September to the end of the month.
    float pomace = 0, hexane = in.hexane_carried;
    // Pomace starts the season at zero and hexane at the quantity carried in. Months after the one
    // asked for keep a stock of zero.
    const std::vector<int> months = months_up_to(month);
    for (int m : months) {
        const size_t mi = static_cast<size_t>(m);
        // All 31 places are filled whatever the month's length, so place 31 holds the closing
        // stock even for a month of 30 days. The figures below depend on it.
        for (size_t d = 1; d <= 31; ++d) {
            pomace += p.entered[mi][d] - p.processed[mi][d];
            hexane += p.hexane_loaded[mi][d] - p.hexane_used[mi][d];
            p.pomace_stock[mi][d] = pomace;
            p.hexane_stock[mi][d] = hexane;
        }
    }

    // Listed in the order of Column. The empty entries are the two stocks, which must not be
    // summed over days.
    const DayTable* flows[] = {&p.entered, &p.processed, nullptr, &p.crude_oil, &p.spent, &p.pits, &p.destoned,
                               &p.hexane_loaded, &p.hexane_used, nullptr};
    // Carried in: the months before this one in the season.
    if (month == 9) {
        // September opens the season, so the other carried figures stay at zero.
        p.carried_in[kHexaneStock] = in.hexane_carried;
    } else {
        const int previous = month == 1 ? 12 : month - 1;
        p.carried_in[kPomaceStock] = p.pomace_stock[static_cast<size_t>(previous)][31];
        p.carried_in[kHexaneStock] = p.hexane_stock[static_cast<size_t>(previous)][31];
        // The bound leaves out the last month, the one asked for: for November only September and
        // October are summed.
        for (size_t c = 0; c < 10; ++c)
            if (flows[c])
                for (size_t k = 0; k + 1 < months.size(); ++k) p.carried_in[c] += sum_month(*flows[c], months[k]);
    }
    for (size_t c = 0; c < 10; ++c)
        if (flows[c]) p.month[c] = sum_month(*flows[c], month);
    // The month's figure for a stock is its closing level, as carried_forward expects.
    p.month[kPomaceStock] = p.pomace_stock[static_cast<size_t>(month)][31];
    p.month[kHexaneStock] = p.hexane_stock[static_cast<size_t>(month)][31];
    return p;
}

}  // namespace qira::deror
