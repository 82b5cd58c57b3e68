// The receipt total: the amounts of the movements from the receipt's first
// to the last one listed, cancelled lines counting nothing.
#pragma once

#include "archives/archive.h"

namespace qira::tilldesk {

// Reads only the amount field of each movement (MOVBAN open in `archive`).
float receipt_total(archives::Archive& archive, long first, long last);

}  // namespace qira::tilldesk
