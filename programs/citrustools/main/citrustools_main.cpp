// citrustools: the citrus utilities, in the working folder it is started
// from, with up to four words: year code, company code, function, sub-mode.
#include "framework/program_main.h"
#include "programs/citrustools/citrustools.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: citrustools [anno [ditta [funzione [modo]]]]\n"
    "Le utilita' degli agrumi: bolletta di un conferimento, cestelli, centri di raccolta, parametri,\n"
    "testi delle dichiarazioni; al termine torna a ZAVEZA.\n"
    "  anno, ditta, funzione, modo   passati da ZAVEZA (funzione 1 bolletta del conferimento 'modo',\n"
    "                                2 cestelli, 3 centri di raccolta, 4 parametri, 6 o 0 testi)\n"
    "Lavora nella cartella corrente: legge e scrive gli archivi degli agrumi della stagione.\n",
    0, 4};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::citrustools::CitrusTools>(argc, argv, kUsage);
}
