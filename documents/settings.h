// The settings record as the document program works with it: PARAM record 1
// put in order after reading (switches to "S"/"N", sizes and modes to their
// defaults), and the numbers of the settings the later steps use.
#pragma once

#include "archives/layouts.h"

namespace qira::documents {

// Puts the in-memory copy of the settings in order; the file is not written.
void normalise_settings(archives::Param& settings);

// The numeric settings read once at start.
struct SettingsNumbers {
    float carrier_count = 0;   // offset 184
    float skip_lines = 0;      // offset 56, lines skipped at the top of a print
    float credit_limit = 0;    // offset 61
    float tobacco_margin = 0;  // offset 71
};
SettingsNumbers settings_numbers(const archives::Param& settings);

}  // namespace qira::documents
