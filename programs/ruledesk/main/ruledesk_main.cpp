#include "framework/program_main.h"
#include "programs/ruledesk/ruledesk.h"

// ruledesk [oilbook15]: the operation-code table in the working folder; with
// the register program's name it hands back to that program at the end.
namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: ruledesk [oilbook15]\n"
    "La tabella dei codici operazione del registro dell'olio (CODOPE.DAT).\n"
    "  oilbook15   alla fine torna al registro invece che al menu principale\n"
    "Lavora nella cartella corrente.\n",
    0, 1};

}  // namespace

int main(int argc, char** argv) {
    return qira::framework::program_main<qira::ruledesk::RuleDesk>(argc, argv, kUsage);
}
