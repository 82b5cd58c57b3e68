// The oil-mill program's tank master file CARCIS: one line per tank, in
// tank order, of nine comma-separated values (category, the organic,
// cold-extracted, PDO and PGI flags, capacity, description, note, code).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qira::tankdesk {

struct TankMaster {
    std::string category, organic, cold_extracted, pdo, pgi, capacity, description, note, code;
};

struct CarcisFile {
    // Tank t at t - 1, for tanks 1 to the count asked; none where the file
    // has no line for the tank or the line is not sound (the tank keeps its data).
    std::vector<std::optional<TankMaster>> tanks;
    std::vector<std::string> notes;  // the lines passed over, in Italian
};

// Line i is tank i. A line is taken only with exactly nine values, a
// category blank, "S" or 1 to 11, flags "X" or blank and a capacity that is
// a number (blank allowed).
CarcisFile read_carcis(std::string_view text, long tank_count);

}  // namespace qira::tankdesk
