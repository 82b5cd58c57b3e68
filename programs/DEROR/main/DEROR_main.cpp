// DEROR: the pomace program, in the working folder it is started from.
#include <iostream>
#include <string>
#include <vector>

#include "programs/DEROR/deror.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string message;
    const int status = qira::framework::run_on_terminal([&](qira::console::Console& console) {
        qira::deror::Deror program(console, args);
        const int result = program.run();
        message = program.exit_message();
        return result;
    });
    if (!message.empty()) std::cerr << message << '\n';
    return status;
}
