// Building the fixed-width rows of the lists: a text left-justified in a
// column that it may run past (the stored rows never cut a text).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qira::reflists {

inline std::string pad_right(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

}  // namespace qira::reflists
