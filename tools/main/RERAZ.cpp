// RERAZ list-file title [result-suffix [font [size]]]
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "platform/console/terminal_backend.h"
#include "tools/reraz.h"

namespace {

// Runs the list search as a terminal program: the command line is answered at once or turned into
// arguments, and the window then runs until a choice is made or given up. The choice travels
// through the result file; the exit status tells only how the run went.
constexpr qira::framework::Usage kUsage{
    "Uso: RERAZ [lista [titolo [suffisso [carattere [dimensione]]]]]\n"
    "Cerca in una lista CSV e scrive la chiave della riga scelta.\n"
    "  lista       il file CSV della lista (ARTICOLI.csv se non data)\n"
    "  titolo      il titolo della finestra (Tipo se non dato)\n"
    "  suffisso    il risultato va in SELEZ seguito dal suffisso (in SELEZ se manca o vale 0)\n"
    "  carattere, dimensione   accettati per i programmi che li passano; il terminale non li usa\n"
    "Legge la lista; scrive SELEZ (vuoto se nessuna riga e' scelta).\n",
    0, 5};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Tests whether there is an answer, not its value, so a status of 0 ends the program too.
    if (const std::optional<int> answered = qira::framework::answer_command_line(arguments, kUsage)) return *answered;
    const qira::tools::RerazArgs args = qira::tools::parse_reraz_args(arguments);
    try {
        qira::console::Console console(qira::console::make_terminal_backend());
        // Construction already empties the result file and reads the list, so leaving without a
        // choice leaves an empty result.
        qira::tools::Reraz reraz(args, console.rows(), console.cols());
        reraz.run(console);
        return 0;
    } catch (const std::exception& e) {
        // Whatever failed, the caller must not read an older answer.
        std::ofstream(qira::tools::result_file_name(args.suffix), std::ios::trunc);
        std::fprintf(stderr, "RERAZ: %s\n", e.what());
        return 1;
    }
}
