// The texts of the account service's exchanges, apart from the screen: a
// MASTER.CSV line, the account list ATTIVATE.TXT read, the sort key of the
// sorted party order and the lines of the printed account list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"

namespace qira::partydesk {

// One MASTER.CSV line (CR LF included): 18 fields separated by ";" and a
// last ";"; every party field trimmed, a ";" or control character inside it
// made a blank. A party whose sex is "X" (not a person) has its name first.
std::string master_line(const archives::Party& party, const std::string& account);

struct AccountLine {
    std::string name, id, password;
};
// The lines of ATTIVATE.TXT, whole (a comma is part of the name): columns
// 1-30 the name, 31-36 the identifier, 38-42 the password; blank lines
// left out.
std::vector<AccountLine> read_account_list(std::string_view text);

// 50000's key: the registry code (else the alternative code) in 10
// characters, then the first 20 characters of the name.
std::string sort_key(const archives::Party& party, const archives::PartyAdditional& extra);

struct AccountRow {
    long number = 0;
    archives::Party party;
    archives::PartyAdditional extra;
};
// The account list's print lines: its page head (cursor home, rule,
// heading, rule), 89 party lines a page, a rule and a form feed between
// pages, a rule at the end. The password is masked.
std::vector<std::string> account_list_lines(const std::vector<AccountRow>& rows);

}  // namespace qira::partydesk
