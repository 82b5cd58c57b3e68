// ZAVEZA: the citrus intake program, in the working folder it is started
// from, with up to four words: year code, company code, delivery, sub-mode.
#include "framework/program_main.h"
#include "programs/ZAVEZA/zaveza.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: ZAVEZA [anno [ditta [conferimento [modo]]]]\n"
    "I conferimenti degli agrumi: pesi, tare, cassette, scarti, prezzi e IVA per produttore.\n"
    "  anno, ditta, conferimento, modo   passati dai programmi degli agrumi quando si passano la mano\n"
    "Lavora nella cartella corrente: legge e scrive gli archivi degli agrumi della stagione.\n",
    0, 4};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::zaveza::Zaveza>(argc, argv, kUsage);
}
