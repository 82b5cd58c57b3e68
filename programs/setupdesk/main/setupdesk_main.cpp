// setupdesk: the settings program.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "programs/setupdesk/setupdesk.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: setupdesk\n"
    "I parametri della ditta (PARAM), i contatori (INDFAT, INDART) e le righe di nota (PUBBLI).\n"
    "Lavora nella cartella corrente.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    std::string message;
    int status = qira::framework::run_on_terminal([&](qira::console::Console& console) {
        qira::setupdesk::SetupDesk program(console, args);
        int result = program.run();
        message = program.exit_message();
        return result;
    });
    // The terminal is back to normal here: say why the main menu did not
    // take over.
    if (!message.empty()) std::cerr << message << "\n";
    return status;
}
