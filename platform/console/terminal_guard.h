// Keeps the terminal recoverable whatever way the program ends: the signal
// handlers and the exit hook that put it back, and the pipe on which
// SIGWINCH, SIGTERM and SIGHUP reach the input loop. How its SIGBUS handler
// and the data files' mapping guard take turns is said in
// archives/datafile_mapping.cpp.
#pragma once

#include <termios.h>

namespace qira::console::terminal_guard {

// What puts a terminal back from the back end's mode.
inline constexpr char kLeaveSequence[] =
    "\x1b[?1006l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1049l\x1b[23;0t";

// Signal bytes on the pipe.
inline constexpr char kResized = 'W';
inline constexpr char kCloseAsked = 'T';

// Installs the handlers and the exit hook (once) and returns the read end
// of the signal pipe (non-blocking).
int install();
// The terminal to restore from now on, and its settings before raw mode.
void arm(int fd, const termios& saved);
void disarm();

}  // namespace qira::console::terminal_guard
