// What a program started from a shell says of itself: "--help" gives its
// usage (in Italian: the arguments, the files it reads and writes) on the
// standard output and exit status 0; a wrong argument (too many or too
// few, or an option it does not know) gives the usage on the error output
// and exit status 2. Every program's main asks this first.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qira::framework {

struct Usage {
    std::string_view text;  // from "Uso: " on, one or more lines
    size_t fewest_arguments = 0;
    size_t most_arguments = 0;
};

// The exit status when the program must end here, none when it goes on
// with `args` (the arguments after the program's name).
std::optional<int> answer_command_line(const std::vector<std::string>& args, const Usage& usage);
std::optional<int> answer_command_line(const std::vector<std::string>& args, const Usage& usage,
                                       std::ostream& out, std::ostream& err);

}  // namespace qira::framework
