// addrbook: the address book. Arguments are taken and ignored: it always
// opens the primary book.
#include "framework/program_main.h"
#include "programs/addrbook/addrbook.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: addrbook [rubrica [modo]]\n"
    "L'agenda degli indirizzi: contatti e numeri di telefono, fino a dieci rubriche.\n"
    "  rubrica, modo   passati dall'agenda stessa quando riparte; si apre sempre la rubrica principale\n"
    "Lavora nella cartella corrente: legge e scrive INDAGE, AGENDA, AGENDN, AREA e NOMIAG.\n",
    0, 2};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::addrbook::AddrBook>(argc, argv, kUsage);
}
