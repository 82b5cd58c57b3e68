// tilldesk: the counter sale.
#include "framework/program_main.h"
#include "programs/tilldesk/tilldesk.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: tilldesk\n"
    "La vendita al banco: ogni articolo venduto e' un movimento di MOVBAN, con lo scarico dell'articolo.\n"
    "Lavora nella cartella corrente: legge e scrive MOVBAN, INDFAT e gli articoli.\n",
    0, 0};

}  // namespace

// The arguments and the usage text go straight to program_main, with TillDesk as the program type;
// what it returns is the exit status of the process.
int main(int argc, char** argv) {
    return qira::framework::program_main<qira::tilldesk::TillDesk>(argc, argv, kUsage);
}
