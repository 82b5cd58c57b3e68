// LQMENU: the menu hand-over record QMENU.DAT as the programs that take a
// request through it read it at start.
#pragma once

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::framework {

struct MenuRequest {
    archives::Qmenu record;  // as unpacked, handover_text trimmed
    // The fields the programs compare as numbers.
    double product_line = 0;
    double product_marker = 0;
    double return_mode = 0;
    double handover_number = 0;
    double print_suffix = 0;
};

// Opens QMENU.DAT (slot 90), reads record `record_number`, unpacks it and
// closes the slot. A company-number override above 0 stands in for the
// handed-over company, written as a three-digit company code.
MenuRequest LQMENU(archives::Archive& archive, long record_number, int company_override = 0);

}  // namespace qira::framework
