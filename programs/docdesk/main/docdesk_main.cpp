// docdesk [document number]: document entry.
#include "framework/program_main.h"
#include "programs/docdesk/docdesk.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: docdesk [numero]\n"
    "L'inserimento e la modifica dei documenti (fatture, bolle, ordini) della ditta.\n"
    "  numero   il documento da aprire all'avvio\n"
    "Lavora nella cartella corrente: legge e scrive gli archivi della ditta (INTFAT, FATTUR, CLIENT,\n"
    "ARTICO e gli altri) e le stampe LASER e LASER.PDF.\n",
    0, 1};

}  // namespace

// The program is chosen by the template argument alone; program_main receives the arguments with
// the usage text, and what it returns becomes the exit code of the process.
int main(int argc, char** argv) {
    return qira::framework::program_main<qira::documents::DocDesk>(argc, argv, kUsage);
}
