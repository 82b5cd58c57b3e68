// The placeholders of the production program's forms, the framework's.
#pragma once

#include "framework/placeholders.h"

namespace qira::makedesk {

using framework::dots;
using framework::kBar;

}  // namespace qira::makedesk
