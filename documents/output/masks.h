// Amounts through the layouts' digit masks, never cut: a value too wide for
// its mask gets as many more digit places as it needs instead of the "%"
// of the plain mask.
#pragma once

#include <string>
#include <string_view>

namespace qira::documents::output {

std::string whole_mask(std::string_view mask, float value);

}  // namespace qira::documents::output
