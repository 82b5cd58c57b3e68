/*
 * Turns the pomace intake movements and daily processing figures of a period into export rows. The
 * season comes from the period's first date and is set on the archive before the three files are
 * opened. Intake movements are read up to the count held in record 1, processing figures from
 * twelve monthly records; both passes add to one table and one counter. The archive's own season
 * is put back on return and on an exception.
 */
#include "oilregister/pomace_pass.h"

#include <cstdio>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "oilregister/upload_records.h"

namespace qira::oilregister {

using archives::fit;
using archives::trim;

namespace {

std::string two(long n) {
    char text[8];
    // The second remainder brings a negative number back in range: the year before 00 is -1, which
    // gives "99".
    std::snprintf(text, sizeof text, "%02ld", ((n % 100) + 100) % 100);
    return text;
}

// Two decimals with the idle zeros dropped: 12.50 gives "12.5" and 100.00 gives "100", since the
// stripping stops at the point.
std::string plain_number(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string t = text;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

}  // namespace

std::string pomace_season(const std::string& ddmmyy) {
    const long month = archives::whole(ddmmyy.substr(2, 2)), year = archives::whole(ddmmyy.substr(4, 2));
    // February belongs to the season begun the year before: "150215" gives "1415", while "150915"
    // gives "1516".
    return month < 9 ? two(year - 1) + two(year) : two(year) + two(year + 1);
}

long rows_from_pomace(archives::Archive& archive, const ExportPeriod& period, RowTable& table) {
    const std::string season = pomace_season(period.from);
    const std::string kept = archive.codes().season;
    archive.codes().season = season;
    long added = 0;
    try {
        for (int slot : {archives::Inms_slot, archives::Movs_slot, archives::Lavs_slot}) archive.O(slot);
        // Intake movements.
        archive.get(archives::Inms_slot, 1);
        archives::Inms count;
        archives::L_70(archive.buffer(archives::Inms_slot), count);
        archives::Movs m;
        for (long k = 1, n = archives::whole(count.pomace_movement_count.text); k <= n; ++k) {
            archive.get(archives::Movs_slot, k);
            archives::L_71(archive.buffer(archives::Movs_slot), m);
            // A movement without an entry date inside the period, or without a document number,
            // gives no row and is not counted.
            if (trim(m.pom_entry_date).empty() || !period.contains(m.pom_entry_date) || trim(m.pom_ddt_number).empty())
                continue;
            ExportRow r;
            const std::string& d = m.pom_entry_date;
            r.col(14) = "Z";
            r.col(19) = "C";
            r.col(1) = "20" + d.substr(4, 2) + d.substr(2, 2) + d.substr(0, 2);
            r.order_key = framework::format_mask("#####", static_cast<int>(archives::whole(m.pom_movement_code.text)));
            r.col(2) = framework::format_mask("######", static_cast<int>(archives::whole(m.pom_ddt_number)));
            r.col(3) = d;
            r.col(4) = "F";
            r.col(5) = framework::format_mask("#####", static_cast<int>(archives::whole(m.pom_supplier.text)));
            const std::string reason = trim(m.pom_reason);
            r.col(6) = fit(reason.empty() ? "G1" : reason, 5);
            r.col(7) = "S";
            r.col(8) = ALLDES(plain_number(m.pom_gross_kg.value - static_cast<double>(m.pom_tare_kg.value)), 10);
            r.col(25) = trim(m.pom_note1);
            r.col(21) = "99";
            table.add(std::move(r));
            ++added;
        }
        // Processing, day by day; a month above 8 is the season's first year.
        const long first_year = archives::whole(season.substr(0, 2)), second_year = archives::whole(season.substr(2, 2));
        archives::Lavs month;
        for (int mo = 1; mo <= 12; ++mo) {
            archive.get(archives::Lavs_slot, mo);
            archives::L_73(archive.buffer(archives::Lavs_slot), month);
            for (int day = 1; day <= 31; ++day) {
                // In season "1415" September takes year 14 and February year 15.
                const std::string date = two(day) + two(mo) + two(mo > 8 ? first_year : second_year);
                if (!period.contains(date)) continue;
                const size_t i = static_cast<size_t>(day - 1);
                const double processed = archives::read_number(month.day_column0[i]);
                const double oil = month.day_column1[i].value, unloaded = month.day_column4[i].value;
                ExportRow r;
                r.col(14) = "Z";
                r.col(1) = "20" + date.substr(4, 2) + date.substr(2, 2) + date.substr(0, 2);
                // The largest number five places hold; an intake row has its movement code here in
                // the same width.
                r.order_key = "99999";
                r.col(3) = date;
                r.col(7) = "S";
                // A day gives one row at most: with oil, the processed and oil quantities go out
                // together; the unloaded quantity counts only when there is no oil, and with
                // neither the day is passed over.
                if (oil > 0) {
                    r.col(19) = "C";
                    r.col(6) = fit("G8", 5);
                    r.col(8) = ALLDES(plain_number(processed), 10);
                    r.col(41) = ALLDES(plain_number(oil), 10);
                    r.col(13) = std::to_string(archives::whole(month.day_column6[i].text));
                    r.col(20) = "8";
                } else if (unloaded > 0) {
                    r.col(19) = "S";
                    r.col(6) = fit("G6", 5);
                    r.col(8) = ALLDES(plain_number(unloaded), 10);
                } else {
                    continue;
                }
                table.add(std::move(r));
                ++added;
            }
        }
    } catch (...) {
        // The season code decides which files are opened, so a failure must not leave the archive
        // on the pomace season.
        archive.codes().season = kept;
        throw;
    }
    for (int slot : {archives::Inms_slot, archives::Movs_slot, archives::Lavs_slot}) archive.close(slot);
    archive.codes().season = kept;
    return added;
}

}  // namespace qira::oilregister
