#include "framework/program_main.h"
#include "programs/duedesk/duedesk.h"

// duedesk: the payment schedule of the company in the working folder.
namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: duedesk\n"
    "Lo scadenziario: rate attive e passive, pagamenti e conti cassa/banca.\n"
    "Lavora nella cartella corrente.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::duedesk::DueDesk>(argc, argv, kUsage);
}
