// A contact reads with its two display names: surname first (the printed
// list) and company first, each of the three parts trimmed and joined by one
// blank, cut or padded to 40 characters.
#include "archives/addrbook_layouts.h"

namespace qira::archives::addrbook {

namespace {

std::string joined(std::string_view a, std::string_view b, std::string_view c) {
    std::string out;
    for (std::string_view part : {a, b, c}) {
        if (!out.empty()) out += ' ';
        out += trim(part);
    }
    return fit(out, 40);
}

}  // namespace

void hook_L_2(Contact& fields, const LayoutContext&) {
    fields.surname_first_name = joined(fields.surname, fields.first_name, fields.company);
    fields.company_first_name = joined(fields.company, fields.first_name, fields.surname);
}

}  // namespace qira::archives::addrbook
