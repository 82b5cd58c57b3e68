// The privacy notice and consent letter of one party: the lines of its
// page, ending in a form feed so that the next letter starts a new page.
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"

namespace qira::partydesk {

// `date` is the signature date as printed (DD/MM/YY, or blanks to fill in).
std::vector<std::string> privacy_letter(const archives::Party& party, const archives::Dikta& company,
                                        const std::string& date);

}  // namespace qira::partydesk
