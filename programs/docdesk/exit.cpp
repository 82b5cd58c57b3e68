// The exit of the document program (9000 / 9010): the stock and balance
// recomputations the settings ask for, then the main menu.
#include "programs/docdesk/docdesk.h"
#include "platform/process/process.h"

namespace qira::documents {

void DocDesk::r9000() {
    trace.enter(9000);
    auto run = [](const std::function<void()>& recomputation) {
        if (recomputation) recomputation();
    };
    if (settings.par_check_articles == "S") run(stock_steps.ARTICON);
    if (settings.par_check_balances == "S") run(stock_steps.CONSAL);
    if (settings.par_mod_oil_packing == "S" || settings.par_mod_pomace == "S") run(stock_steps.LCIST);
    // What a recomputation could not write is said before the main menu
    // takes the terminal.
    if (!stock_errors_.empty()) notice("ERRORE", stock_errors_);
    ConsoleProgram::r9000();
}

// 9010: the main menu takes over the terminal; while it is not installed the
// program ends with a note saying so.
void DocDesk::r9010() {
    if (!process::find_program(main_menu)) {
        exit_message_ = process::not_found_message(main_menu);
        return;
    }
    ConsoleProgram::r9010();
    exit_message_ = hand_over_message;
}

}  // namespace qira::documents
