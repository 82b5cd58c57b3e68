// The lot a production gets from F9 on its lot field, by the settings' lot
// type: "1" the company progressive, the day of the year and the year
// ("lll.ggg.aaaa"); "2" day, month and the year's last digit; "3" the expiry
// date, eighteen months on; "4" the tank's lot year, the oil type and the
// tank's progressive.
#pragma once

#include <string>
#include <string_view>

namespace qira::makedesk {

// Type 1: `progressive`, the days from 1 January of the production date's
// own year to it (1 January gives 0) and its two year digits:
// "1.44.25" for 14/02/25.
std::string lot_of_type1(long progressive, std::string_view production_date);
// Type 2: "14025" for 14/02/25.
std::string lot_of_type2(std::string_view production_date);
// Type 3: the expiry date, production date + 548 days, as DDMMYYYY:
// "16072025" for 15/01/24.
std::string lot_of_type3(std::string_view production_date);
// Type 4: the tank's lot year, the oil type ("OE", "OV" or none) and the
// progressive with at least two digits: "24OE07".
std::string lot_of_type4(std::string_view tank_lot_year, std::string_view oil_type, long progressive);

// Whether a type-4 lot advances its tank's progressive: when its first two
// characters are not a number other than 0 (the tank has no lot year).
bool advances_tank_progressive(std::string_view lot);

}  // namespace qira::makedesk
