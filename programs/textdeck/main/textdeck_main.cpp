#include <string>
#include <vector>

#include "framework/command_line.h"
#include "programs/textdeck/textdeck.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: textdeck\n"
    "Il menu a tendina della console: avvia i programmi della suite e i servizi della console.\n"
    "Lavora nella cartella corrente (i file della ditta del terminale).\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    return qira::framework::run_on_terminal(
        [&](qira::console::Console& console) { return qira::textdeck::TextDeck(console, args).run(); });
}
