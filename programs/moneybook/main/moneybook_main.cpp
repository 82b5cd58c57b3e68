#include "framework/program_main.h"
#include "programs/moneybook/moneybook.h"

// moneybook: the cash book of the company in the working folder.
namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: moneybook\n"
    "Il registro dei movimenti di cassa.\n"
    "Lavora nella cartella corrente.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::moneybook::MoneyBook>(argc, argv, kUsage);
}
