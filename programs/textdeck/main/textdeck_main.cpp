/*
 * Passes the command line and the usage text to the suite's shared program_main, with TextDeck as
 * the program class to run.
 */
#include "framework/program_main.h"
#include "programs/textdeck/textdeck.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: textdeck\n"
    "Il menu a tendina della console: avvia i programmi della suite e i servizi della console.\n"
    "Lavora nella cartella corrente (i file della ditta del terminale).\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::textdeck::TextDeck>(argc, argv, kUsage);
}
