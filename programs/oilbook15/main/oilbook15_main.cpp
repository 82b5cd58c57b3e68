#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "programs/oilbook15/oilbook15.h"

// oilbook15: the oil register in the working folder.
namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: oilbook15\n"
    "Il registro dell'olio: i movimenti del registro telematico e la schermata principale.\n"
    "Lavora nella cartella corrente: legge e scrive MOREGO, gli articoli, i serbatoi e le anagrafiche.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    return qira::framework::run_on_terminal(
        [&](qira::console::Console& console) { return qira::oilbook15::OilBook15(console, args).run(); });
}
