// batchbill: the deferred-invoicing run.
#include "framework/program_main.h"
#include "programs/batchbill/batchbill.h"

namespace {

// The usage text is handed on as data; nothing in this file prints it.
constexpr qira::framework::Usage kUsage{
    "Uso: batchbill\n"
    "La fatturazione differita: i DDT di un periodo diventano una fattura per cliente; i DDT fatturati\n"
    "sono marcati e il dare del cliente aumenta del totale della fattura. Alla fine passa al menu.\n"
    "Lavora nella cartella corrente.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    // The program class is a template argument, so main builds no object itself and returns the
    // result as the exit code.
    return qira::framework::program_main<qira::batchbill::BatchBill>(argc, argv, kUsage);
}
