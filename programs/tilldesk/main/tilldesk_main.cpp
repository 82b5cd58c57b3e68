// tilldesk: the counter sale.
#include <iostream>
#include <string>
#include <vector>

#include "programs/tilldesk/tilldesk.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string message;
    int status = qira::framework::run_on_terminal([&](qira::console::Console& console) {
        qira::tilldesk::TillDesk program(console, args);
        int result = program.run();
        message = program.exit_message();
        return result;
    });
    // The terminal is back to normal here: say why the main menu did not
    // take over.
    if (!message.empty()) std::cerr << message << "\n";
    return status;
}
