// partydesk: the customers, suppliers or agents of the company.
#include "framework/program_main.h"
#include "programs/partydesk/partydesk.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: partydesk\n"
    "L'archivio dei clienti, dei fornitori o degli agenti della ditta, come lo chiede il menu.\n"
    "Lavora nella cartella corrente: legge e scrive INDCLI, CLIENT/FORNIT/AGENTI e ALCLIE/ALFORN/ALAGEN.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    // This program supplies only the desk class and its usage text. program_main is instantiated
    // for PartyDesk, and the value it returns becomes the exit status of the process.
    return qira::framework::program_main<qira::partydesk::PartyDesk>(argc, argv, kUsage);
}
