#include "documents/output/masks.h"

#include "framework/numbers.h"

namespace qira::documents::output {

std::string whole_mask(std::string_view mask, float value) {
    std::string wider(mask);
    std::string text = framework::format_mask(wider, value);
    // A float holds at most 39 digits in front of the point.
    for (int places = 0; text.find('%') != std::string::npos && places < 40; ++places) {
        wider.insert(0, "#");
        text = framework::format_mask(wider, value);
    }
    return text;
}

}  // namespace qira::documents::output
