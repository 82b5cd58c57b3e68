/*
 * Turns the contents of a list row into the texts it proposes. The lot is built on the day number,
 * which is counted from the work date; the weight text stands on its own and gives up decimals
 * until it fits.
 */
#include "programs/ZEZIRERA/row_values.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "parties/days.h"

namespace qira::zezirera {

std::string weight_text(float kg, size_t width) {
    for (int decimals = 3; decimals >= 0; --decimals) {
        const float v = framework::ROUND(kg, decimals);
        // At each precision the text with the blank is tried before the one without. 1234.567 at
        // width 7 fails with three decimals and fits as 1234.57.
        if (std::string t = archives::number_text_blank(v); t.size() <= width) return t;
        if (std::string t = archives::number_text(v); t.size() <= width) return t;
    }
    return {};
}

int day_of_year(std::string_view d) {
    if (d.size() < 6) return 0;
    const std::string dd(d.substr(0, 2)), mm(d.substr(2, 2)), yy(d.substr(4, 2));
    // GIORDIF counts the days between two MM-DD-YYYY dates, so day and month swap places here and
    // the century is fixed at 20. For 050324 the difference from 1 January is 64, and adding 1
    // gives 65.
    return 1 + partydesk::GIORDIF("01-01-20" + yy, mm + "-" + dd + "-20" + yy);
}

std::string automatic_lot(std::string_view prefix, std::string_view work_date) {
    return archives::trim(archives::nul_to_blank(prefix)) + std::to_string(day_of_year(work_date));
}

}  // namespace qira::zezirera
