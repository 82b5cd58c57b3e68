// DEROR: the pomace program, in the working folder it is started from.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "programs/DEROR/deror.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: DEROR\n"
    "Le sanse della ditta: ricevimenti per fornitore e vettore, prezzi, bolla di carico, compattazione\n"
    "dei movimenti della stagione.\n"
    "Lavora nella cartella corrente: legge e scrive gli archivi della stagione e la stampa LASER.PDF.\n",
    0, 0};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = qira::framework::answer_command_line(args, kUsage)) return *answered;
    std::string message;
    const int status = qira::framework::run_on_terminal([&](qira::console::Console& console) {
        qira::deror::Deror program(console, args);
        const int result = program.run();
        message = program.exit_message();
        return result;
    });
    if (!message.empty()) std::cerr << message << '\n';
    return status;
}
