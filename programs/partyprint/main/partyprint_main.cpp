#include "framework/program_main.h"
#include "programs/partyprint/partyprint.h"

// partyprint: the reports of the customers', suppliers' or agents' archive.
namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: partyprint\n"
    "Le stampe di clienti, fornitori e agenti: lista, estratti conto, provvigioni,\n"
    "movimenti articoli, etichette, controllo saldi e ritiri.\n"
    "Lavora nella cartella corrente.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::partyprint::PartyPrint>(argc, argv, kUsage);
}
