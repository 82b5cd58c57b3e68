#include "parties/days.h"

#include <algorithm>
#include <limits>

#include "framework/dates.h"

namespace qira::partydesk {

std::int32_t GIORDIF(std::string_view first, std::string_view second) {
    const std::int32_t from = framework::DATGIU(first);
    const std::int32_t to = framework::DATGIU(second);
    // Both may be at the ends of the serial numbers' range (a year of
    // "9E99"): the difference is worked wide and held within the result.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{to} - from, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace qira::partydesk
