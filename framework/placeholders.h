// The placeholders of the console forms: "·" (character 250) over an empty
// field and the column separator "│" (character 179).
#pragma once

#include <string>

namespace qira::framework {

inline const std::string kBar(1, static_cast<char>(179));

inline std::string dots(int n) { return std::string(static_cast<size_t>(n), static_cast<char>(250)); }

}  // namespace qira::framework
