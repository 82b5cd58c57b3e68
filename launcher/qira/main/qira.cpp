// qira: the start-up launcher, the first program of a workstation's day.
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "launcher/qira/launcher_window.h"
#include "launcher/qira/start_up.h"
#include "platform/console/terminal_backend.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: qira\n"
    "Il programma di avvio della giornata: data di lavoro e terminale, poi il menu principale.\n"
    "Crea le cartelle fisse sotto $QIRA_ROOT e scrive DATA.DAT, QTERM.DAT e TTY.DAT nella cartella corrente.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help and wrong arguments end the program here, before a console exists, so the answer
    // appears in the plain shell and its status becomes the program's.
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    try {
        qira::console::Console console(qira::console::make_terminal_backend());
        // The clock is read once, here, and the day is passed on as text.
        qira::launcher::Launcher launcher(console, qira::launcher::date_of(std::time(nullptr)));
        return launcher.run();
    } catch (const std::exception& e) {
        // Unwinding has already destroyed the launcher and then the console, so this is written
        // only after the console object is gone.
        std::fprintf(stderr, "qira: %s\n", e.what());
        return 1;
    }
}
