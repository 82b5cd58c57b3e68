/*
 * Starts the demo from the command line: the arguments are answered or refused first, then the
 * working folder is entered, and only then does the console program take the terminal.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "programs/kitdemo/kitdemo.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: kitdemo [cartella]\n"
    "Il programma di prova del kit della console: mostra un avviso, legge una nota e la scrive.\n"
    "  cartella   dove lavorare (creata se manca); se non data, una cartella di prova nuova\n"
    "Scrive KITDEMO.TXT e i file di lavoro dei programmi nella cartella; dice alla fine quale.\n",
    0, 1};

}  // namespace

// kitdemo [folder]: works in `folder`, or in a new scratch folder.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // A value here is already the exit status, so help or wrong arguments end the run before a
    // folder is made.
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    std::filesystem::path folder;
    try {
        folder = qira::kitdemo::enter_scratch_folder(args.empty() ? std::string() : args.front());
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "Errore: " << error.what() << '\n';
        return 1;
    }
    const int status = qira::framework::run_on_terminal(
        [&](qira::console::Console& console) { return qira::kitdemo::KitDemo(console, args).run(); });
    // Printed after run_on_terminal has returned, so the path goes to ordinary output.
    std::cout << "Cartella di prova: " << folder.string() << '\n';
    return status;
}
