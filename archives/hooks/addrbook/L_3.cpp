// A phone record reads with its two phone summaries for the printed list:
// lines 5, 6, 7 (office, office 2, home) before 1 to 4 (mobiles), each line
// whose number has a value above 0 as its first 12 characters and "-", four
// in the first summary and the rest in the second.
#include "archives/addrbook_layouts.h"
#include "archives/numtext.h"

namespace qira::archives::addrbook {

void hook_L_3(Phones& fields, const LayoutContext&) {
    fields.phone_summary = {};
    int taken = 0;
    for (int line : {5, 6, 7, 1, 2, 3, 4}) {
        const std::string& number = fields.phone_number[static_cast<size_t>(line - 1)];
        if (read_single(number) <= 0) continue;
        fields.phone_summary[taken < 4 ? 0 : 1] += number.substr(0, 12) + "-";
        ++taken;
    }
}

}  // namespace qira::archives::addrbook
