// The positions of the terminal configuration TTY.DAT (one character a
// record, record n is position n) that the launcher and the menus read and
// write.
#pragma once

#include <string>
#include <string_view>

#include "archives/archive.h"

namespace qira::handover {

struct TerminalStart {
    std::string company;        // records 10-12 by the common company rule
    std::string folder_prefix;  // records 15-34, NULs and blanks removed
};

// Reads the company and the folder prefix from TTY.DAT (slot 10, left
// open). A TTY.DAT without records (a new machine) first gets what every
// program reads of it: display mode "C" at 1, blanks at 2-8, "P" at 9 (so
// that the programs take the company of 10-12), "DAT" at 10-12 and a blank
// at 13. A company that the rule turns into "DAT" (blanks, NULs, zero) is
// written back as "DAT", so that every program names the same files.
TerminalStart prepare_terminal_file(archives::Archive& archive);

// Positions first to first + text.size() - 1 of the open TTY.DAT.
std::string read_positions(archives::Archive& archive, int first, int last);
void write_positions(archives::Archive& archive, int first, std::string_view text);

}  // namespace qira::handover
