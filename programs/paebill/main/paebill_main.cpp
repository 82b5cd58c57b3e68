// paebill: a saved invoice as an e-invoice for a public administration.
#include "framework/program_main.h"
#include "programs/paebill/paebill.h"

namespace {

// Starts the e-invoice program by handing the command line and this usage text to program_main,
// which runs a PaeBill. The document number is optional: without an argument, handed_document uses
// the number left in the menu record.
constexpr qira::framework::Usage kUsage{
    "Uso: paebill [documento]\n"
    "La fattura elettronica di una fattura salvata, per una pubblica amministrazione: la fattura, il\n"
    "trasmittente e i codici, il file XML controllato sullo schema e la copia nella cartella delle fatture\n"
    "elettroniche. Alla fine passa a docdesk.\n"
    "  documento   il numero del documento; se non dato, quello lasciato da docdesk in QMENU.DAT\n"
    "Lavora nella cartella corrente.\n",
    0, 1};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::paebill::PaeBill>(argc, argv, kUsage);
}
