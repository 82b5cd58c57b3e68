// relaydesk: lists sent to and orders received from a trading partner by FTP.
#include "framework/program_main.h"
#include "programs/relaydesk/relaydesk.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: relaydesk [modo]\n"
    "Lo scambio di dati con un partner commerciale attraverso un server FTP.\n"
    "  modo   1 invia gli elenchi ARTICOLI_FTP.CSV e CLIENTI_FTP.CSV; 2 (o nessun modo) riceve il file\n"
    "         degli ordini ORDINIaa.CSV e carica gli ordini nuovi come ordini cliente.\n"
    "Il server, l'utente, la password e le cartelle sono quelli di INVISI.DAT; in installation.conf\n"
    "ftp.plain=si ammette un server senza TLS (la password passa in chiaro), ftp.ca_file un certificato.\n"
    "Lavora nella cartella corrente.\n",
    0, 1};

}  // namespace

// What program_main returns becomes the exit status; RelayDesk is given only as a type, so no
// object of it is built here.
int main(int argc, char** argv) {
    return qira::framework::program_main<qira::relaydesk::RelayDesk>(argc, argv, kUsage);
}
