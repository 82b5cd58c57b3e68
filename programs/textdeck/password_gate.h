// The access password gate: when INDLK.DAT switches the program password
// on, the password is asked on a cleared screen ("PassWord : " at row 10,
// column 10, a square for each key, Enter or the tenth key ending it) and
// compared with the first stored password, case counting. A program started
// by a menu (the mark passed to it, never the shared TTY.DAT's) is let in.
#pragma once

#include <string>

#include "archives/archive.h"
#include "platform/console/console.h"

namespace qira::textdeck {

// P43000: the entry, padded with blanks to ten characters.
std::string P43000(console::Console& console);

// P42000 and the comparison: whether the user may go on.
bool password_gate(console::Console& console, archives::Archive& archive, bool handed_over);

}  // namespace qira::textdeck
