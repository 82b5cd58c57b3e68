// setupdesk: the settings program.
#include "framework/program_main.h"
#include "programs/setupdesk/setupdesk.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: setupdesk\n"
    "I parametri della ditta (PARAM), i contatori (INDFAT, INDART) e le righe di nota (PUBBLI).\n"
    "Lavora nella cartella corrente.\n",
    0, 0};

}  // namespace

// The exit status is whatever program_main returns; argc, argv and kUsage go to it unchanged, and
// this file keeps no state of its own.
int main(int argc, char** argv) {
    return qira::framework::program_main<qira::setupdesk::SetupDesk>(argc, argv, kUsage);
}
