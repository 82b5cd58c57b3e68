// DEROR: the pomace program, in the working folder it is started from.
#include "framework/program_main.h"
#include "programs/DEROR/deror.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: DEROR\n"
    "Le sanse della ditta: ricevimenti per fornitore e vettore, prezzi, bolla di carico, compattazione\n"
    "dei movimenti della stagione.\n"
    "Lavora nella cartella corrente: legge e scrive gli archivi della stagione e la stampa LASER.PDF.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::deror::Deror>(argc, argv, kUsage);
}
