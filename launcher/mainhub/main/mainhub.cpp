// mainhub [work-date]: the main menu of the suite.
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "launcher/handover/start.h"
#include "launcher/mainhub/main_menu.h"
#include "launcher/qira/start_up.h"
#include "platform/console/terminal_backend.h"

int main(int argc, char** argv) {
    // What the program that started this one passed on is not for the next.
    qira::handover::take_passed_on();
    try {
        qira::console::Console console(qira::console::make_terminal_backend());
        qira::mainhub::MainMenu menu(console, std::vector<std::string>(argv + 1, argv + argc),
                                     qira::launcher::date_of(std::time(nullptr)));
        return menu.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mainhub: %s\n", e.what());
        return 1;
    }
}
