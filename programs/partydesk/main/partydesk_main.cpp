// partydesk: the customers, suppliers or agents of the company.
#include <iostream>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "programs/partydesk/partydesk.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: partydesk\n"
    "L'archivio dei clienti, dei fornitori o degli agenti della ditta, come lo chiede il menu.\n"
    "Lavora nella cartella corrente: legge e scrive INDCLI, CLIENT/FORNIT/AGENTI e ALCLIE/ALFORN/ALAGEN.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    std::string message;
    const int status = qira::framework::run_on_terminal([&](qira::console::Console& console) {
        qira::partydesk::PartyDesk program(console, args);
        const int result = program.run();
        message = program.exit_message();
        return result;
    });
    if (!message.empty()) std::cerr << message << "\n";
    return status;
}
