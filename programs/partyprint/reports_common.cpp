// What the party reports share: dates, balances, party records, the pick
// list's rows and the days since a pickup.
#include <algorithm>
#include <cmath>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/picklists.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/partyprint/reports.h"
#include "parties/days.h"

namespace qira::partyprint {

bool DateBounds::holds(std::string_view ddmmyy) const {
    const float date = framework::DATNUM(ddmmyy);
    if (archives::whole(from) > 0 && date < framework::DATNUM(from)) return false;
    if (archives::whole(to) > 0 && date > framework::DATNUM(to)) return false;
    return true;
}

Balance party_balance(const archives::Party& party) {
    Balance b;
    b.value = archives::read_number(party.party_opening_balance.text) + party.party_turnover1.value -
              party.party_turnover2.value;
    b.value = std::round(b.value * 100) / 100;
    b.mark = b.value < 0 ? 'A' : 'D';
    return b;
}

archives::Party read_party(archives::Archive& archive, long k) {
    archives::Party party;
    archive.get(archives::Party_slot, k);
    archives::L_2(archive.buffer(archives::Party_slot), party);
    return party;
}

Lines party_pick_rows(archives::Archive& archive, long count, int key) {
    // The report programs' rows, each with the party's balance after it.
    Lines rows = documents::party_pick_rows(archive, count, key);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Balance b = party_balance(read_party(archive, static_cast<long>(i) + 1));
        rows[i] += " " + framework::format_mask("###,###,###.##", std::fabs(b.value)) + " " + b.mark;
    }
    return rows;
}

std::optional<long> days_since_pickup(std::string_view pickup_date, std::string_view work_date) {
    if (archives::whole(pickup_date) <= 0) return std::nullopt;
    // Month first, with the four-digit year of the suite's rule (a 1999
    // pickup stays in 1999).
    const auto month_first = [](std::string_view ddmmyy) {
        const std::string d = archives::fit(ddmmyy, 6);
        return d.substr(2, 2) + "-" + d.substr(0, 2) + "-" + std::to_string(framework::full_year(d.substr(4, 2)));
    };
    return partydesk::GIORDIF(month_first(pickup_date), month_first(work_date));
}

}  // namespace qira::partyprint
