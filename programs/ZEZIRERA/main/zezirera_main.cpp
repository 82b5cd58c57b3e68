// ZEZIRERA: the pallet lists of the company, in the working folder it is
// started from; it takes no argument.
#include "framework/program_main.h"
#include "programs/ZEZIRERA/zezirera.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: ZEZIRERA\n"
    "Le distinte di pedana: righe, calibri, imballi, stampe e il DDT delle distinte di un cliente.\n"
    "Lavora nella cartella corrente: legge e scrive gli archivi della ditta del terminale.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::zezirera::Zezirera>(argc, argv, kUsage);
}
