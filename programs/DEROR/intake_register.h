// The pomace intake register (REGCAR): the movements whose entry date lies
// in a period, in date order (on one date by record number), numbered on
// from the register's last number, 82 rows to a page of 142 characters.
#pragma once

#include <string>
#include <string_view>

#include "archives/archive.h"
#include "programs/DEROR/movement_list.h"

namespace qira::deror {

struct RegisterPeriod {
    std::string from;  // DDMMYY; empty or 0: no bound
    std::string to;
};

// The register of movements 1 to `count` in the period, its first row
// numbered `last_number` + 1; returns the last number printed (the one
// given when the period holds no movement).
long write_intake_register(archives::Archive& archive, long count, const RegisterPeriod& period, long last_number,
                           std::string_view company_name, const ListOutput& out);

}  // namespace qira::deror
