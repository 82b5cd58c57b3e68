/*
 * Turns party records into text, and text into account lines, without touching files or the
 * screen; the caller does that. Fields bound for the CSV pass through clean, which keeps the
 * separator out of them, while column brings printed cells to fixed widths. The printed list keeps
 * the order of the rows it is given.
 */
#include "programs/partydesk/accounts.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"

namespace qira::partydesk {

namespace {

using archives::trim;

std::string clean(std::string_view text) {
    std::string out = trim(archives::nul_to_blank(text));
    // The cast matters for accented letters: as a signed char they would be negative, count as
    // below 32 and be blanked.
    for (char& c : out)
        if (c == ';' || static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return out;
}

std::string column(std::string_view text, size_t width) {
    return archives::fit(archives::nul_to_blank(text).substr(0, std::min(text.size(), width)), width);
}

// The dashes, the heading and the cells of a party line share the widths 10, 30, 20, 16, 11, 21, 5
// and 40; change them together.
const char* const kRule =
    "+----------+------------------------------+--------------------+----------------+-----------+---------------------"
    "+-----+----------------------------------------+";
const char* const kHeading =
    "|Alt       |Ragione Sociale               |Comune              |Codice Fiscale  |Partita IVA|ID         PWD       "
    "|Cod  |Telefono                                |";
constexpr size_t kLinesPerPage = 89;

}  // namespace

std::string master_line(const archives::Party& p, const std::string& account) {
    std::string line;
    // Both branches give three fields, one or two of them empty. With the seven below and the
    // eight at the end that makes 18.
    if (trim(p.party_sex) == "X")
        line = clean(p.party_name) + ";;;";
    else
        line = ";" + clean(p.party_name) + ";" + clean(p.party_name2) + ";";
    for (const std::string* f : {&p.party_address, &p.party_province, &p.party_town, &p.party_phone, &p.party_email,
                                 &p.party_vat_no, &p.party_tax_code})
        line += clean(*f) + ";";
    line += "IT;" + clean(p.party_cap) + ";10;" + clean(account) + ";UK000;U0000;SYNC;100;\r\n";
    return line;
}

std::vector<AccountLine> read_account_list(std::string_view text) {
    std::vector<AccountLine> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // CR LF counts as one line end, a lone CR or LF as well.
        start = end + (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        if (trim(line).empty()) continue;
        auto part = [&](size_t from, size_t width) {
            // A line too short for a field gives an empty one; substr would throw past the end.
            return from < line.size() ? trim(line.substr(from, width)) : std::string();
        };
        // Offsets count from 0, so the character at 36, between identifier and password, is
        // skipped.
        out.push_back({part(0, 30), part(30, 6), part(37, 5)});
    }
    return out;
}

std::string sort_key(const archives::Party& p, const archives::PartyAdditional& x) {
    std::string code = trim(archives::nul_to_blank(x.registry_code.text));
    if (code.empty()) code = trim(archives::nul_to_blank(p.party_alt_code));
    // The code is filled to 10 characters so that names are compared from the same position; a
    // party without a code sorts as ten blanks.
    return archives::fit(code, 10) + column(p.party_name, 20);
}

std::vector<std::string> account_list_lines(const std::vector<AccountRow>& rows) {
    std::vector<std::string> out;
    const auto head = [&] {
        out.push_back("\x1b&a0R\x1b&a0C" + std::string(kRule));
        out.push_back(kHeading);
        out.push_back(kRule);
    };
    head();
    size_t on_page = 0;
    for (const AccountRow& r : rows) {
        // Tested before a row is added, so 89 parties fill one page and the 90th opens the next.
        if (on_page == kLinesPerPage) {
            out.push_back(std::string(kRule) + "\f");
            head();
            on_page = 0;
        }
        std::string first = trim(archives::nul_to_blank(r.extra.registry_code.text));
        if (first.empty()) first = trim(archives::nul_to_blank(r.party.party_alt_code));
        // The mask has a fixed length and so does not show that of the password.
        const std::string password = trim(archives::nul_to_blank(r.extra.einv_pwd)).empty() ? "" : "********";
        out.push_back("|" + column(first, 10) + "|" + column(r.party.party_name, 30) + "|" +
                      column(r.party.party_town, 20) + "|" + column(r.party.party_tax_code, 16) + "|" +
                      column(r.party.party_vat_no, 11) + "|" + column(r.extra.einv_id, 10) + " " +
                      column(password, 10) + "|" + framework::format_mask("####", static_cast<int>(r.number)) + " |" +
                      column(r.party.party_phone, 40) + "|");
        ++on_page;
    }
    out.push_back(kRule);
    return out;
}

}  // namespace qira::partydesk
