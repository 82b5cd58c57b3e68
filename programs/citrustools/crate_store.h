// The save of a crate type or a collection centre. A new one takes its code
// at the save, under the lock of the citrus counters, where only its own
// count is written; so two terminals adding records at once never share a
// code nor roll back each other's counters.
#pragma once

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::citrustools {

// Writes `crate` at `code`, or, for code 0, at the next code; returns the
// code written. Slots 301 and 310 must be open.
long save_crate(archives::Archive& archive, long code, const archives::Cestel& crate);
// The same for a collection centre; slots 301 and 311 must be open.
long save_centre(archives::Archive& archive, long code, const archives::Ceracc& centre);

}  // namespace qira::citrustools
