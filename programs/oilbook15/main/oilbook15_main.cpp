/*
 * Hands the whole run to the shared program_main, instantiated for OilBook15, together with the
 * usage text; the value it returns becomes the exit status of the process.
 */
#include "framework/program_main.h"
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
    return qira::framework::program_main<qira::oilbook15::OilBook15>(argc, argv, kUsage);
}
