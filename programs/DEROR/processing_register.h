// The monthly processing register: one page for one month of the season,
// its 31 days with the figures carried in, the month's totals and those to
// carry forward; pomace in quintals, hexane in cubic metres.
#pragma once

#include <string_view>

#include "programs/DEROR/movement_list.h"
#include "programs/DEROR/processing_month.h"
#include "programs/DEROR/season.h"

namespace qira::deror {

struct RegisterHeading {
    std::string_view company_name;  // trimmed here
    std::string_view season_code;   // four digits
    std::string_view month_name;
    int year = 0;                   // four digits, the register's own
};

void write_processing_register(const ProcessingMonth& figures, int month, const RegisterHeading& heading,
                               const ListOutput& out);

// The register's year of a month of the season: its first year for
// September to December, its second for January to August (four digits).
int register_year(const Season& season, int month);

}  // namespace qira::deror
