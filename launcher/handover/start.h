// The forms in which the launcher and the menus start another program.
// The suite works one program at a time in a terminal:
// - StartForm::replace: the started program takes the caller's place in the
//   terminal (exec), for every start after which the caller would only end,
//   so that a day of work leaves one process, not a chain of waiting ones;
// - StartForm::wait: the caller leaves the terminal to the program, waits
//   for it to end and goes on (a menu item after which the menu stays, a
//   job of the launcher).
// The program is always looked for first: when it is missing nothing has
// been written or left, and the caller stays as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/handover/menu_records.h"
#include "platform/console/console.h"
#include "platform/process/process.h"

namespace qira::handover {

enum class StartForm { replace, wait };

// What a menu hands to the program it starts in that program's own
// environment as well as in the shared files, which every terminal of a
// folder writes: a file can hold another terminal's value by the time the
// program reads it, its environment cannot.
struct PassedOn {
    bool handed_over = false;                    // started by a menu (the "X" of TTY.DAT 13)
    std::optional<ArchiveKind> archive_kind;     // MENU. plus company, second field
    std::optional<std::pair<int, int>> console_request;  // QMENU.DAT 107 and 109: menu, item
};

struct StartRequest {
    std::string program;
    std::vector<std::string> args;
    StartForm form = StartForm::replace;
    // The name comes from data (a setting, a record): only a program of the
    // suite's own folders starts, never one along PATH or in a folder.
    bool suite_only = false;
    // A program that never draws on the terminal (a list builder): the
    // terminal stays as it is, its error output comes back in the message.
    bool quiet = false;
    PassedOn passed;
    process::TerminalHooks hooks;
    // Runs once the program is known to be there, just before it starts:
    // the hand-over records.
    std::function<void()> before_start;
};

// The hooks that give a started program the terminal of a window drawn on
// `console` and take it back, the whole screen drawn again.
process::TerminalHooks terminal_hooks(console::Console& console);

// Starts the program. Empty when it started (replace: only a failure
// returns) and, for wait, ended well; otherwise why not, in Italian
// ("Programma non trovato: <name>" when it is missing).
std::string start(const StartRequest& request);

// The values a menu passed to this program, taken out of its environment so
// that they travel no further than the program they were meant for.
// Nothing is set when the program was not started by a menu.
PassedOn take_passed_on();

}  // namespace qira::handover
