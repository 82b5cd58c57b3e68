// Texts from the data files on their way into a print file: a byte below
// 32 or 127 in a name, town or note would be read by the converter or the
// printer as a command (ESC) or refused (NUL), so each becomes a blank.
#pragma once

#include <string>
#include <string_view>

namespace qira::framework {

std::string print_text(std::string_view stored);

}  // namespace qira::framework
