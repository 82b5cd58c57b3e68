// updater: what the launcher asked in VERICO.DAT, the check of the update
// site or the download of the chosen packages, then (download) the launcher
// started again in its place.
#include <unistd.h>

#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "framework/program.h"
#include "launcher/handover/start.h"
#include "launcher/updater/run.h"
#include "launcher/updater/signature.h"
#include "platform/paths/paths.h"

namespace {

using namespace qira;

constexpr framework::Usage kUsage{
    "Uso: updater\n"
    "Controlla sul sito degli aggiornamenti le date dei pacchetti, o scarica e installa quelli scelti,\n"
    "come chiede il programma di avvio in VERICO.DAT; poi riavvia il programma di avvio.\n"
    "Il sito e la chiave pubblica sono impostazioni di installation.conf (updater.base_url,\n"
    "updater.public_key_file, updater.ca_file).\n",
    0, 0};

// The local date as six digits, day first: 5 March 2024 gives 050324. The buffer holds those six
// and the closing NUL.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char text[7];
    std::strftime(text, sizeof text, "%d%m%y", &t);
    return text;
}

constexpr console::Attr kText = console::make_attr(7, 0);

}  // namespace

namespace {

// Gathers what both ways of running share; the caller still has to supply the line output. When
// the settings give no site, the reason is kept in site_error, and the run reports it for each
// package it would have contacted. The day is taken once here, so every date written by one run
// agrees.
updater::RunSetup setup_of_installation() {
    updater::RunSetup setup;
    setup.work_folder = std::filesystem::current_path();
    setup.download_folder = paths::map_windows_path("C:\\1OLV");
    setup.public_key = updater::public_key_file();
    setup.site = updater::site_from_settings(setup.site_error);
    setup.today = today();
    return setup;
}

// Started by the launcher without the terminal (its check): the failed
// packages' lines go to the error output, which the launcher shows.
int run_without_terminal() {
    updater::RunSetup setup = setup_of_installation();
    // There is no screen to write on, so progress lines are dropped; failures still reach the
    // caller through the result.
    setup.line = [](int, const std::string&) {};
    try {
        const updater::RunResult result = updater::run(setup);
        for (const std::string& failure : result.failures) std::cerr << failure << '\n';
        // The launcher's check judges by the error output, not by this status, so a failure has to
        // be printed to be seen.
        return result.all_ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "Errore: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = framework::answer_command_line(args, kUsage)) return *answered;
    // Either end not being a terminal is enough: drawing needs the output and waiting for a key
    // needs the input.
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return run_without_terminal();
    std::string failure;
    const int status = framework::run_on_terminal([&](console::Console& console) {
        console.show_cursor(false);
        console.screen().fill(1, 1, console.screen().rows(), console.screen().cols(), console::Cell{' ', kText});
        updater::RunSetup setup = setup_of_installation();
        // Blanks the whole row first, or the end of a longer earlier text would remain. Flushing
        // at once keeps progress visible while the run is busy with the network.
        setup.line = [&](int row, const std::string& text) {
            console.screen().fill(row, 1, row, console.screen().cols(), console::Cell{' ', kText});
            console.screen().write(row, 1, text, kText);
            console.flush();
        };
        setup.title = [&](const std::string& title) { console.set_title(title); };
        updater::RunResult result;
        try {
            result = updater::run(setup);
        } catch (const std::exception& error) {
            setup.line(20, std::string("Errore: ") + error.what());
            result.all_ok = false;
        }
        // A download waits in any case so that its outcome lines can be read before the launcher
        // covers them; a check waits only when something failed.
        if (result.mode == updater::Mode::download || !result.all_ok) {
            setup.line(20, "Premere un tasto per continuare");
            console.read_event();
        }
        // Only a download asks for the restart, because the launcher gave up its place for it. A
        // check ends here and returns to whoever started it.
        if (!result.restart) return result.all_ok ? 0 : 1;
        handover::StartRequest again;
        again.program = "qira";
        failure = handover::start(again);  // returns only when qira could not start
        return 1;
    });
    // Printed after the terminal work has ended, so that the message is not written into the
    // screen being drawn.
    if (!failure.empty()) std::cerr << failure << '\n';
    return status;
}
