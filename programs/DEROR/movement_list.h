// The movement list print (STMOV): the season's movements selected by
// dates, supplier, type, transport and carrier, one 162-character line
// each, with running totals carried from page to page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "archives/archive.h"

namespace qira::deror {

struct MovementSelection {
    std::string from;       // DDMMYY, always applied
    std::string to;
    long supplier = 0;      // 0: all
    int type = 0;           // 0: all
    std::string transport;  // blank: all
    long carrier = 0;       // 0: all
    std::string supplier_name;  // for the heading
    std::string carrier_name;
};

// What the list writes: a line (CR LF added by the print job) or bytes as
// they are (the form feeds).
struct ListOutput {
    std::function<void(std::string_view)> line;
    std::function<void(std::string_view)> write;
};

// The list of movements 1 to `count` as selected, from the first heading to
// the last form feed. Returns how many movements were listed.
long write_movement_list(archives::Archive& archive, long count, const MovementSelection& selection,
                         std::string_view company_name, const ListOutput& out);

}  // namespace qira::deror
