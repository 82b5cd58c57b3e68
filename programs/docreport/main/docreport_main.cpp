// docreport: the document summary, the exchange files of a retail chain, the
// document list, the code clean-up, the job cards and the in/out card.
#include "framework/program_main.h"
#include "programs/docreport/docreport.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: docreport\n"
    "Il resoconto dei documenti di un periodo (stampa, elenco FILDOC.CSV per l'editor o il foglio di\n"
    "calcolo), i file di scambio RICEZFT.TXT e FILCONAD.TXT per una catena di negozi, la pulizia dei\n"
    "codici, le schede partita e la scheda entrata/uscita. Alla fine passa al menu.\n"
    "Lavora nella cartella corrente.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::docreport::DocReport>(argc, argv, kUsage);
}
