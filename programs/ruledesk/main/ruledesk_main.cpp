#include <string>
#include <vector>

#include "programs/ruledesk/ruledesk.h"

// ruledesk [oilbook15]: the operation-code table in the working folder; with
// the register program's name it hands back to that program at the end.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qira::framework::run_on_terminal(
        [&](qira::console::Console& console) { return qira::ruledesk::RuleDesk(console, args).run(); });
}
