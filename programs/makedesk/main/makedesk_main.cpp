/*
 * Starts the program by passing the command line and the Italian usage text to program_main,
 * instantiated for MakeDesk; its result becomes the exit status of the process.
 */
#include "framework/program_main.h"
#include "programs/makedesk/makedesk.h"

// makedesk: the productions of the working folder.
namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: makedesk\n"
    "Le produzioni: confezionamento dell'olio da cisterna con i componenti, lotti, documenti di produzione.\n"
    "Lavora nella cartella corrente: legge e scrive PRODU, ARTICO, INDFAT, CISTER e i documenti.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::makedesk::MakeDesk>(argc, argv, kUsage);
}
