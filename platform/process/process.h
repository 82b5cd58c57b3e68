// Starting the suite's programs and outside programs. Arguments always go
// as an argument vector, never through a shell, so no text in them can
// change what is run.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qira::process {

// Leaves and re-enters the terminal mode of the running program around a
// program that uses the same terminal (the console back end's suspend()
// and resume()). Either may be empty.
struct TerminalHooks {
    std::function<void()> leave;
    std::function<void()> restore;
};

// Whether something worked; when not, why, in Italian.
struct Outcome {
    bool ok = false;
    std::string message;
};

// The folder of the running executable (empty when it cannot be told): the
// suite's programs are built and installed side by side.
std::filesystem::path own_folder();

// The program file to start. A name holding "/" is taken as it stands;
// any other is looked for beside the running executable, then in
// $QIRA_BIN_DIR, then along $PATH. Only executable regular files count.
std::optional<std::filesystem::path> find_program(std::string_view name);

// A program of the suite itself, for names that come from data (a setting,
// a record): a plain file name looked for only beside the running
// executable and in $QIRA_BIN_DIR, never along $PATH; a name holding a
// folder is refused.
std::optional<std::filesystem::path> find_suite_program(std::string_view name);

// "Programma non trovato: <name>".
std::string not_found_message(std::string_view name);

// The next program replaces the running one in the same terminal, with the
// same process id and working folder (the suite's "CMD /C START prog" of a
// program that then ends). The terminal is left before and restored when
// the program could not be started. Returns only on failure, with the
// reason.
std::string hand_over(std::string_view program, const std::vector<std::string>& args,
                      const TerminalHooks& hooks = {});

struct RunOptions {
    TerminalHooks hooks;
    // For programs that must not write on the screen (lp): standard input
    // and output on /dev/null, the error output kept in
    // RunResult::error_output.
    bool quiet = false;
};

struct RunResult {
    bool started = false;
    int exit_status = -1;      // the exit code, when it ended by itself
    int signal = 0;            // the signal that ended it, otherwise 0
    std::string message;       // Italian; empty when it ran and ended with 0
    std::string error_output;  // quiet runs: what it wrote on its error output
    bool ok() const { return started && signal == 0 && exit_status == 0; }
};

// Starts a program in the same terminal and waits for it to end. While it
// runs, Ctrl-C and Ctrl-\ reach only that program.
RunResult run_and_wait(std::string_view program, const std::vector<std::string>& args,
                       const RunOptions& options = {});

// Starts a program that runs beside this one and is not waited for (a
// document viewer, a browser): in a session of its own, off the terminal
// (standard input and output on /dev/null), never left behind as a zombie.
// ok tells that it was started.
Outcome start_beside(std::string_view program, const std::vector<std::string>& args);

}  // namespace qira::process
