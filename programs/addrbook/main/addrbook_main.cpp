// addrbook: the address book. Arguments are taken and ignored: it always
// opens the primary book.
#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "programs/addrbook/addrbook.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: addrbook [rubrica [modo]]\n"
    "L'agenda degli indirizzi: contatti e numeri di telefono, fino a dieci rubriche.\n"
    "  rubrica, modo   passati dall'agenda stessa quando riparte; si apre sempre la rubrica principale\n"
    "Lavora nella cartella corrente: legge e scrive INDAGE, AGENDA, AGENDN, AREA e NOMIAG.\n",
    0, 2};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    return qira::framework::run_on_terminal([&](qira::console::Console& console) {
        return qira::addrbook::AddrBook(console, args).run();
    });
}
