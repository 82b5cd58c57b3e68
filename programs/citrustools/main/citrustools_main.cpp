// citrustools: the citrus utilities, in the working folder it is started
// from, with up to four words: year code, company code, function, sub-mode.
#include "framework/program_main.h"
#include "programs/citrustools/citrustools.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: citrustools [anno [ditta [funzione [modo]]]]\n"
    "Le utilita' degli agrumi: cestelli e altre tabelle della stagione; al termine torna a ZAVEZA.\n"
    "  anno, ditta, funzione, modo   passati da ZAVEZA (funzione 2: cestelli)\n"
    "Lavora nella cartella corrente: legge e scrive gli archivi degli agrumi della stagione.\n",
    0, 4};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::citrustools::CitrusTools>(argc, argv, kUsage);
}
