// The archive a run keeps, from the archive mode of the menu hand-over file,
// and the lookup of a party by a text typed at the selection.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "archives/layouts.h"

namespace qira::partydesk {

struct ArchiveMode {
    int party_type = 1;            // 1 customers, 2 suppliers, 3 agents
    std::string title = "CLIENTI  ";  // 9 characters
    std::string word = "Cliente  ";
};

// The archive of a mode value as stored (number text): 3 the suppliers,
// 4 the agents, anything else the customers.
ArchiveMode archive_mode(std::string_view stored);

// CCLI: the first record from 1 to `count` whose name, then alternative code,
// then tax code equals the trimmed `text` (upper case), or failing that the
// first whose name starts with it; -1 when none does or the text is empty.
long CCLI(std::string_view text, long count,
          const std::function<archives::Party(long)>& read_party);

}  // namespace qira::partydesk
