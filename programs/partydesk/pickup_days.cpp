/*
 * Turns both DDMMYY dates into month-first text and hands them, last pickup first, to GIORDIF for
 * the day count.
 */
#include "programs/partydesk/pickup_days.h"

#include <string>

#include "archives/numtext.h"
#include "archives/record.h"
#include "parties/days.h"

namespace qira::partydesk {

namespace {
// "MM-DD-20YY" from DDMMYY.
std::string month_first(std::string_view ddmmyy) {
    const std::string d = archives::fit(archives::trim(ddmmyy), 6);
    return d.substr(2, 2) + "-" + d.substr(0, 2) + "-20" + d.substr(4, 2);
}
}  // namespace

std::int32_t GIOPAS(std::string_view last_pickup, std::string_view work_date) {
    // A last pickup that reads as 0, such as "000000", returns here before a date is built from
    // it.
    if (archives::read_number(archives::trim(last_pickup)) == 0) return 0;
    return GIORDIF(month_first(last_pickup), month_first(work_date));
}

}  // namespace qira::partydesk
