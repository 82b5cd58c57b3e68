/*
 * Composes the lot texts of the four types by cutting a DDMMYY date into pieces and joining them
 * with progressives or tank data. The date goes through fit to six characters before it is cut, so
 * the fixed offsets stay within the text. Years are written with the century 20.
 */
#include "programs/makedesk/lots.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "parties/days.h"

namespace qira::makedesk {

namespace {

std::string part(std::string_view ddmmyy, size_t at) {
    const std::string padded = archives::fit(ddmmyy, 6);
    return padded.substr(at, 2);
}

}  // namespace

std::string lot_of_type1(long progressive, std::string_view production_date) {
    const std::string dd = part(production_date, 0), mm = part(production_date, 2), yy = part(production_date, 4);
    // GIORDIF gets both dates as MM-DD-YYYY: for "140225" the call compares 01-01-2025 with
    // 02-14-2025 and gives 44.
    const long days = partydesk::GIORDIF("01-01-20" + yy, mm + "-" + dd + "-20" + yy);
    return std::to_string(progressive) + "." + std::to_string(days) + "." + yy;
}

std::string lot_of_type2(std::string_view production_date) {
    const std::string date = archives::fit(production_date, 6);
    return date.substr(0, 4) + date.substr(5, 1);
}

std::string lot_of_type3(std::string_view production_date) {
    const std::string dd = part(production_date, 0), mm = part(production_date, 2), yy = part(production_date, 4);
    const std::string expiry = framework::DATPIU(mm + "/" + dd + "/20" + yy, 548);  // MM/DD/YYYY
    // The expiry comes back as MM/DD/YYYY, so 07/16/2025 is reordered into "16" + "07" + "2025".
    return expiry.substr(3, 2) + expiry.substr(0, 2) + expiry.substr(6, 4);
}

std::string lot_of_type4(std::string_view tank_lot_year, std::string_view oil_type, long progressive) {
    return archives::trim(tank_lot_year) + std::string(oil_type) + (progressive < 10 && progressive >= 0 ? "0" : "") +
           std::to_string(progressive);
}

bool advances_tank_progressive(std::string_view lot) {
    return archives::whole(archives::fit(lot, 2)) == 0;
}

}  // namespace qira::makedesk
