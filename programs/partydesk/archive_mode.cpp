/*
 * Turns the stored mode number into a party type with its screen words, and finds a party by typed
 * text in one pass over the records, both sides trimmed and upper-cased before they are compared.
 */
#include "programs/partydesk/archive_mode.h"

#include <cctype>

#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::partydesk {

ArchiveMode archive_mode(std::string_view stored) {
    const long value = archives::whole(archives::nul_to_blank(stored));
    if (value == 3) return {2, "FORNITORI", "Fornitore"};
    if (value == 4) return {3, "AGENTI   ", "Agente   "};
    return {};
}

namespace {

std::string upper(std::string_view text) {
    std::string out = archives::trim(archives::nul_to_blank(text));
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

long CCLI(std::string_view text, long count, const std::function<archives::Party(long)>& read_party) {
    const std::string wanted = upper(text);
    if (wanted.empty()) return -1;
    long prefix = -1;
    for (long k = 1; k <= count; ++k) {
        const archives::Party p = read_party(k);
        const std::string name = upper(p.party_name);
        if (name == wanted || upper(p.party_alt_code) == wanted || upper(p.party_tax_code) == wanted) return k;
        // A start-of-name match is only remembered, because an exact match further on still wins:
        // a prefix at record 2 yields to an equal name at 9.
        if (prefix < 0 && name.rfind(wanted, 0) == 0) prefix = k;
    }
    return prefix;
}

}  // namespace qira::partydesk
