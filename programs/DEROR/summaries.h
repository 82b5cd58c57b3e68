// The summaries of the season's movements: by party (STRIF: suppliers or
// carriers, net kg by month and pomace type, total and trips; 226-character
// lines) and by pomace type (RITIP: net kg by month and total; 146
// characters). Movements whose party, month or type lie outside the tables
// are left out of every figure and counted in a note line at the end.
#pragma once

#include <string_view>

#include "archives/archive.h"
#include "programs/DEROR/movement_list.h"

namespace qira::deror {

enum class PartyKind { supplier, carrier };

// The party summary of movements 1 to `count`: parties 1 to `party_count`,
// or `selected` alone when above 0. Returns how many movements were left
// out as outside the tables.
long write_party_summary(archives::Archive& archive, long count, PartyKind kind, long selected, long party_count,
                         std::string_view company_name, const ListOutput& out);

// The pomace type summary of movements 1 to `count`; returns how many were
// left out.
long write_type_summary(archives::Archive& archive, long count, std::string_view company_name,
                        const ListOutput& out);

}  // namespace qira::deror
