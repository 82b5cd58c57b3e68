// The console menu's pull-down menu: the bar of menu 1 on the top row, its
// menus dropping under their titles. Left and Right move along the bar (also
// with a menu open), Enter or Down opens, a hot letter or Alt plus it opens
// or chooses, a click on a title opens it, Ctrl plus an accelerator letter
// chooses its item at once; ESC on the bar gives up.
#pragma once

#include "platform/console/console.h"

namespace qira::textdeck {

// What the menu returns when the user gives up on the bar.
inline constexpr int kMenuEscape = 27;

// Shows the bar and returns the number of the chosen item, or kMenuEscape.
int pull_down(console::Console& console);

}  // namespace qira::textdeck
