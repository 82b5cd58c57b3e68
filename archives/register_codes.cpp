#include "archives/register_codes.h"

#include <string_view>

namespace qira::archives {

std::string oil_category_of_kind(char kind) {
    // "S" is seed oil, which the tanks store as "S" (not a registry number).
    constexpr std::string_view kinds = "VECLOFGRS";
    constexpr std::string_view categories = "12345689S";
    const size_t i = kinds.find(kind);
    return i == std::string_view::npos ? std::string() : std::string(1, categories[i]);
}

}  // namespace qira::archives
