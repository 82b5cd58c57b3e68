// The record a number field opens in the programs that keep one record per
// number with a count beside it (the schedule, the cash book).
#pragma once

#include <string_view>

namespace qira::framework {

// After the field's exit code `exit`: page up opens the record before
// `current`, page down the one after it (up to `count`); Enter the typed
// number, 0 or empty meaning count + 1 (a new record). 0 when there is
// nothing to open; -1 for a typed number below 0 or above count + 1.
long record_to_open(int exit, std::string_view typed, long current, long count);

}  // namespace qira::framework
