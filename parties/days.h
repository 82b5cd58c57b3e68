// Days between two dates, as the programs that count ages of stock, days of
// the year or days since a pickup link it.
#pragma once

#include <cstdint>
#include <string_view>

namespace qira::partydesk {

// The serial day number of `second` less that of `first`. Both are
// month-first texts ("MM-DD-YYYY", the separators not examined); nothing is
// validated, so parts out of range roll over and text that is not a number
// counts as 0. A difference beyond the result's range is held at its end.
std::int32_t GIORDIF(std::string_view first, std::string_view second);

}  // namespace qira::partydesk
