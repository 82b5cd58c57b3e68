// A party record reads with its statistics code trimmed and with "IT" for a
// blank country.
#include "archives/layouts.h"

namespace qira::archives {

void hook_L_2(Party& fields, const LayoutContext&) {
    fields.party_exemption_nature = trim(fields.party_exemption_nature);
    if (trim(fields.party_country).empty()) fields.party_country = "IT";
}

}  // namespace qira::archives
