// The terminal of a console lent to a program started in it.
#pragma once

#include "platform/console/console.h"
#include "platform/process/process.h"

namespace qira::console {

// The hooks that give a program started in the same terminal the console's
// terminal (what is drawn sent out, the back end suspended) and take it
// back (resumed, the whole screen drawn again: the program drew over it).
process::TerminalHooks lend_terminal(Console& console);

}  // namespace qira::console
