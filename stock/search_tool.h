// Choosing a row through the CSV search tool: start RERAZ on a list, wait,
// read the key of the chosen row from its result file SELEZ and delete it.
#pragma once

#include <string>
#include <string_view>

#include "platform/process/process.h"

namespace qira::stock {

struct SearchChoice {
    long key = -1;        // the chosen row's key; -1 when nothing was chosen
    std::string message;  // why the tool could not be run, in Italian
};

// A terminal's `suffix` goes to the tool as its third argument and names its
// answer file (SELEZ plus the suffix), so that terminals sharing a folder
// never read each other's answer.
SearchChoice choose_from_list(std::string_view list_file, std::string_view title,
                              const process::TerminalHooks& terminal, std::string_view suffix = {});

}  // namespace qira::stock
