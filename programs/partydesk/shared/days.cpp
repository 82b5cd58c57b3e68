/*
 * Subtracts the first date's DATGIU number from the second's, so the result is negative when the
 * second is smaller.
 */
#include "programs/partydesk/shared/days.h"

#include "framework/dates.h"

namespace qira::partydesk {

std::int32_t GIORDIF(std::string_view first, std::string_view second) {
    const std::int32_t from = framework::DATGIU(first);
    const std::int32_t to = framework::DATGIU(second);
    return to - from;
}

}  // namespace qira::partydesk
