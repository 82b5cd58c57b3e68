/*
 * Wraps suspending and resuming a console's back end in two callbacks that hold it by reference:
 * it must outlive them.
 */
#include "platform/console/terminal_lending.h"

namespace qira::console {

process::TerminalHooks lend_terminal(Console& console) {
    return {[&console] {
                console.flush();
                console.backend().suspend();
            },
            [&console] {
                console.backend().resume();
                console.screen().mark_all_dirty();
            }};
}

}  // namespace qira::console
