// What a print routine wrote: its lines, and every byte with the line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "programs/DEROR/movement_list.h"

namespace qira::deror::testing {

struct Printed {
    std::vector<std::string> lines;
    std::string bytes;
    ListOutput output() {
        return {[this](std::string_view t) {
                    lines.emplace_back(t);
                    bytes += std::string(t) + "\r\n";
                },
                [this](std::string_view t) { bytes += t; }};
    }
};

}  // namespace qira::deror::testing
