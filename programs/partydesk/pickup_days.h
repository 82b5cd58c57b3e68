// GIOPAS: the days from the last pickup (DDMMYY) to the work date
// (DDMMYY); 0 when no last pickup is set.
#pragma once

#include <cstdint>
#include <string_view>

namespace qira::partydesk {

std::int32_t GIOPAS(std::string_view last_pickup, std::string_view work_date);

}  // namespace qira::partydesk
