// ZAVEZA: the citrus intake program, in the working folder it is started
// from, with up to four words: year code, company code, delivery, sub-mode.
#include <iostream>
#include <string>
#include <vector>

#include "programs/ZAVEZA/zaveza.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string message;
    const int status = qira::framework::run_on_terminal([&](qira::console::Console& console) {
        qira::zaveza::Zaveza program(console, args);
        const int result = program.run();
        message = program.exit_message();
        return result;
    });
    if (!message.empty()) std::cerr << message << '\n';
    return status;
}
