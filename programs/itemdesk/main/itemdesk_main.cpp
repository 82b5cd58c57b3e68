// itemdesk: the article archive of the company.
#include "framework/program_main.h"
#include "programs/itemdesk/itemdesk.h"

namespace {

// Hands the command line and this usage text to the shared program_main template, instantiated
// with ItemDesk, and returns its result as the exit status of the process.
constexpr qira::framework::Usage kUsage{
    "Uso: itemdesk\n"
    "L'archivio degli articoli della ditta: schede, prezzi dei dieci listini, costi e fornitori.\n"
    "Lavora nella cartella corrente: legge e scrive ARTICO, INDART, TAGLIE, COMPO, FORNIT e INDCLI\n"
    "dell'anno e della ditta, e le liste di ricerca ARTICOLI<terminale>.CSV.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::itemdesk::ItemDesk>(argc, argv, kUsage);
}
