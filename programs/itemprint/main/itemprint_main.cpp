#include "framework/program_main.h"
#include "programs/itemprint/itemprint.h"

// itemprint: the article reports of the company in the working folder.
namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: itemprint\n"
    "Le stampe degli articoli: giacenze, listini, venduto, inventario, movimenti, liste CSV.\n"
    "Lavora nella cartella corrente.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::itemprint::ItemPrint>(argc, argv, kUsage);
}
