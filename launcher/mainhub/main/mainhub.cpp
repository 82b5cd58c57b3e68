// mainhub [work-date]: the main menu of the suite.
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "launcher/handover/start.h"
#include "launcher/mainhub/main_menu.h"
#include "launcher/qira/start_up.h"
#include "platform/console/terminal_backend.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: mainhub [data]\n"
    "Il menu principale: ogni programma della suite, cambio di ditta e di anno.\n"
    "  data   la data di lavoro GGMMAA passata dal programma di avvio\n"
    "Lavora nella cartella corrente: legge DATA.DAT, TTY.DAT, QMENU.DAT e i dati della ditta.\n",
    0, 1};

}  // namespace

// The command line is answered before the console is set up, so a usage text or a complaint about
// arguments appears on the ordinary terminal.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    // What the program that started this one passed on is not for the next.
    qira::handover::take_passed_on();
    // The console lives inside the try block, so it is destroyed before the handler prints the
    // message. The menu is declared after it because it keeps a reference to it. The date is taken
    // once, so a menu left open past midnight keeps the day it was started on.
    try {
        qira::console::Console console(qira::console::make_terminal_backend());
        qira::mainhub::MainMenu menu(console, args,
                                     qira::launcher::date_of(std::time(nullptr)));
        return menu.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mainhub: %s\n", e.what());
        return 1;
    }
}
