// DIVEVOZ: the growers' land register, in the working folder it is started
// from, with up to four words: year code, company code, function, sub-mode.
#include "framework/program_main.h"
#include "programs/DIVEVOZ/divevoz.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: DIVEVOZ [anno [ditta [funzione [modo]]]]\n"
    "Il catasto agrumicolo dei soci: colture, particelle, prodotti e quantita' impegnate; al termine torna\n"
    "a ZAVEZA.\n"
    "  anno, ditta, funzione, modo   passati da ZAVEZA (funzione 5)\n"
    "Lavora nella cartella corrente: legge e scrive gli archivi degli agrumi della stagione.\n",
    0, 4};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::divevoz::Divevoz>(argc, argv, kUsage);
}
