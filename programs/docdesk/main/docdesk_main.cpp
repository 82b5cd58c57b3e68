// docdesk [document number]: document entry.
#include <iostream>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "programs/docdesk/docdesk.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: docdesk [numero]\n"
    "L'inserimento e la modifica dei documenti (fatture, bolle, ordini) della ditta.\n"
    "  numero   il documento da aprire all'avvio\n"
    "Lavora nella cartella corrente: legge e scrive gli archivi della ditta (INTFAT, FATTUR, CLIENT,\n"
    "ARTICO e gli altri) e le stampe LASER e LASER.PDF.\n",
    0, 1};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    std::string message;
    int status = qira::framework::run_on_terminal([&](qira::console::Console& console) {
        qira::documents::DocDesk program(console, args);
        int result = program.run();
        message = program.exit_message();
        return result;
    });
    // The terminal is back to normal here: say why the main menu did not
    // take over.
    if (!message.empty()) std::cerr << message << "\n";
    return status;
}
