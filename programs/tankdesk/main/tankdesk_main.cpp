/*
 * Starts the tank program from the shell: main hands the arguments and the Italian usage text to
 * the shared program_main, which is given TankDesk as the program to run.
 */
#include "framework/program_main.h"
#include "programs/tankdesk/tankdesk.h"

// tankdesk: the oil tanks in the working folder.
namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: tankdesk\n"
    "Le cisterne dell'olio: schede, movimenti di carico e scarico, ricerche e controllo cisterne.\n"
    "Lavora nella cartella corrente: legge e scrive CISTER, INCIST, MOVCIST e le anagrafiche.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::tankdesk::TankDesk>(argc, argv, kUsage);
}
