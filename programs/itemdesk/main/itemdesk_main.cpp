// itemdesk: the article archive of the company.
#include <iostream>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "programs/itemdesk/itemdesk.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: itemdesk\n"
    "L'archivio degli articoli della ditta: schede, prezzi dei dieci listini, costi e fornitori.\n"
    "Lavora nella cartella corrente: legge e scrive ARTICO, INDART, TAGLIE, COMPO, FORNIT e INDCLI\n"
    "dell'anno e della ditta, e le liste di ricerca ARTICOLI<terminale>.CSV.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    return qira::framework::run_on_terminal(
        [&](qira::console::Console& console) { return qira::itemdesk::ItemDesk(console, args).run(); });
}
