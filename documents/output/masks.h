// Amounts through the layouts' digit masks, never cut (framework's
// whole_mask, under the name the layouts use).
#pragma once

#include "framework/numbers.h"

namespace qira::documents::output {

using framework::whole_mask;

}  // namespace qira::documents::output
