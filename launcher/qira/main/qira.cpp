// qira: the start-up launcher, the first program of a workstation's day.
#include <cstdio>
#include <ctime>
#include <exception>

#include "launcher/qira/launcher_window.h"
#include "launcher/qira/start_up.h"
#include "platform/console/terminal_backend.h"

int main() {
    try {
        qira::console::Console console(qira::console::make_terminal_backend());
        qira::launcher::Launcher launcher(console, qira::launcher::date_of(std::time(nullptr)));
        return launcher.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qira: %s\n", e.what());
        return 1;
    }
}
