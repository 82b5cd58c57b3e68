// The whole main() of a console program: the command line answered first
// (--help, a wrong argument), the program run on the terminal, and, once
// the terminal is back to normal, why the main menu did not take over.
//
//     int main(int argc, char** argv) {
//         return qira::framework::program_main<Hello>(argc, argv, kUsage);
//     }
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "framework/program.h"

namespace qira::framework {

template <typename Program>
int program_main(int argc, char** argv, const Usage& usage) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = answer_command_line(args, usage)) return *answered;
    std::string message;
    const int status = run_on_terminal([&](console::Console& console) {
        Program program(console, args);
        const int result = program.run();
        message = program.exit_message();
        return result;
    });
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    return status;
}

}  // namespace qira::framework
