#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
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
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    return qira::framework::run_on_terminal(
        [&](qira::console::Console& console) { return qira::ruledesk::RuleDesk(console, args).run(); });
}
