// What the end-to-end tests of the document program read off the tmux pane.
#pragma once

#include <string>

#include "platform/console/console.h"
#include "testsupport/tmux.h"

namespace qira::documents::desk_testing {

// The text at a 1-based column of a screen row, one code-page byte a cell.
inline std::string at(const testsupport::TmuxSession& session, int row, int col, size_t width) {
    const std::string line = console::utf8_to_cp437(session.row(row));
    return line.size() >= static_cast<size_t>(col) ? line.substr(static_cast<size_t>(col - 1), width) : "";
}

}  // namespace qira::documents::desk_testing
