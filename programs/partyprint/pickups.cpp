// The customers' pickups (entries 7 and 8): who collects in a month, and
// every party by the time since its last pickup.
#include <algorithm>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "framework/report_pages.h"
#include "programs/partyprint/reports.h"

namespace qira::partyprint {

namespace {

// The stored text is converted before it is fitted, so the width applies to the characters that
// are printed and the column rules stay in line.
std::string text(std::string_view stored, size_t width) { return archives::fit(framework::print_text(stored), width); }

// Record k of the pickups slot belongs to party k: both reports read this record and the party
// record with the same number.
archives::Ritiri read_pickups(archives::Archive& archive, long k) {
    archives::Ritiri r;
    archive.get(archives::Ritiri_slot, k);
    archives::L_21(archive.buffer(archives::Ritiri_slot), r);
    return r;
}

// The dashes set the cell widths 4, 24, 24, 19, 26, 2 and 30. The text() and mask widths in
// pickups() repeat these numbers, so a column must be changed in the rule, the heading and the row
// together.
constexpr std::string_view kMonthRule =
    "+----+------------------------+------------------------+-------------------+--------------------------+--+------------------------------+";
constexpr std::string_view kMonthHead =
    "|Cod.| Ragione sociale        | Indirizzo              | Citta'            | TELEFONO                 |GG| NOTE                         |";

}  // namespace

void pickups(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context,
             const PickupChoice& choice, const framework::ConstantTables& tables) {
    // The clamp keeps both lookups in range: month 0 counts as 1 and month 15 as 12. The month
    // names are indexed from 1, the arrays of the pickup record from 0, hence m in the title and m
    // - 1 below.
    const size_t m = static_cast<size_t>(std::clamp(choice.month, 1, 12));
    const std::string title = framework::print_text(context.company_name) + " STAMPA RITIRI MESE: " +
                              archives::upper_case(tables.month_names[m]) + " -Giorno: " +
                              framework::format_mask("##", choice.day) + " -Comune: " + choice.town +
                              " - DATA: " + framework::DATBAR(choice.date);
    framework::ReportPages pages(job, job.lines_per_page, [&](int) {
        return Lines{title, std::string(kMonthRule), std::string(kMonthHead), std::string(kMonthRule)};
    });
    pages.foot = [] { return Lines{std::string(kMonthRule)}; };
    bool any = false;
    for (long k = 1; k <= context.parties; ++k) {
        const archives::Ritiri r = read_pickups(archive, k);
        const std::string planned_day = r.pickup_days[m - 1];
        // Day 0 lets any planned day through. Otherwise the days are compared as numbers, not as
        // text.
        if (choice.day != 0 && archives::whole(planned_day) != choice.day) continue;
        // A party is listed only while its first mark for the month is "X" and its second mark is
        // not.
        if (r.pickup_marks[m - 1] != "X" || r.pickup_second_marks[m - 1] == "X") continue;
        const archives::Party p = read_party(archive, k);
        // The town is matched by its beginning, after trimming, and with the same case; an empty
        // choice matches every town. The party record is read only for customers that passed the
        // tests on the pickup record.
        if (!std::string_view(archives::trim(p.party_town)).starts_with(choice.town)) continue;
        any = true;
        pages.line("|" + framework::format_mask("####", static_cast<int>(k)) + "|" + text(p.party_name, 24) + "|" +
                   text(p.party_address, 24) + "|" + text(p.party_town, 19) + "|" + text(p.party_phone, 26) + "|" +
                   text(planned_day, 2) + "|" + text(r.pickup_note, 30) + "|");
    }
    // No customer of the month: only the closing rule, no heading.
    if (!any) {
        job.line(std::string(kMonthRule));
        // This path returns without finish(), so the page is ended by hand.
        job.write("\f");
        return;
    }
    // The foot is the same rule that finish() receives, so it is cleared first to leave a single
    // closing rule.
    pages.foot = nullptr;
    pages.finish({std::string(kMonthRule)});
}

void least_recent_pickups(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context) {
    struct Row {
        long code = 0;
        std::optional<long> days;
    };
    // Only the code and the days are held for sorting; the records are read again in sorted order
    // when the lines are printed.
    std::vector<Row> rows;
    for (long k = 1; k <= context.parties; ++k)
        rows.push_back({k, days_since_pickup(read_pickups(archive, k).pickup_last_date, context.work_date)});
    // Most days first (a date after the work date counts below zero), equal
    // days the higher code first, the parties never picked up at the end.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Past this test both rows have days or both lack them, so the dereference below happens
        // only with two values. Codes 3 and 7 at 40 days, 1 at -2 and 2 without a date come out as
        // 7, 3, 1, 2.
        if (a.days.has_value() != b.days.has_value()) return a.days.has_value();
        if (a.days != b.days) return *a.days > *b.days;
        return a.code > b.code;
    });
    // The last cell spans two columns of the rule below: 8 for the date, 1 for the divider and 6
    // for the days make its 15 characters.
    constexpr std::string_view rule_top =
        "+----+-------------------------+------------------------------+-------------------------+--------------------------+------------------------------+-ULTIMO RITIRO-+";
    constexpr std::string_view rule =
        "+----+-------------------------+------------------------------+-------------------------+--------------------------+------------------------------+--------+------+";
    const std::string title = framework::print_text(context.company_name) + " STAMPA RITIRI MENO RECENTI";
    framework::ReportPages pages(job, job.lines_per_page, [&](int) {
        return Lines{title, std::string(rule_top),
                     "|Cod.| Ragione sociale         | Indirizzo                    | Citta'                  | "
                     "TELEFONO                 | NOTE                         |  data  |giorni|",
                     std::string(rule)};
    });
    pages.foot = [&] { return Lines{std::string(rule)}; };
    for (const Row& row : rows) {
        const archives::Party p = read_party(archive, row.code);
        const archives::Ritiri r = read_pickups(archive, row.code);
        // A party without a pickup date passes 0 to the mask; its place at the end of the list
        // comes from the missing value, not from this number. The blanks around the four digits
        // fill the six-character cell.
        pages.line("|" + framework::format_mask("####", static_cast<int>(row.code)) + "|" + text(p.party_name, 25) + "|" +
                   text(p.party_address, 30) + "|" + text(p.party_town, 25) + "|" + text(p.party_phone, 26) + "|" +
                   text(r.pickup_note, 30) + "|" + framework::DATBAR(r.pickup_last_date) + "| " +
                   framework::format_mask("####", static_cast<int>(row.days.value_or(0))) + " |");
    }
    pages.foot = nullptr;
    pages.finish({std::string(rule)});
}

}  // namespace qira::partyprint
