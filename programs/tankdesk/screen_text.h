// The placeholders of the tank program's forms, the framework's.
#pragma once

#include "framework/placeholders.h"

namespace qira::tankdesk {

using framework::dots;
using framework::kBar;

}  // namespace qira::tankdesk
