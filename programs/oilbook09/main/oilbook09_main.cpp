/*
 * Starts the oil register: main hands the command line and the Italian usage text to program_main,
 * set up for OilBook09, and returns its result as the exit code.
 */
#include "framework/program_main.h"
#include "programs/oilbook09/oilbook09.h"

// oilbook09: the 2009 oil register in the working folder.
namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: oilbook09\n"
    "Il registro dell'olio (edizione 2009): i movimenti del registro, i file telematici e il registro di carico "
    "e scarico su carta.\n"
    "Lavora nella cartella corrente: legge e scrive MOREGO, RIPOX, gli articoli, i serbatoi e le anagrafiche.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::oilbook09::OilBook09>(argc, argv, kUsage);
}
