// RERAZ list-file title [result-suffix [font [size]]]
#include <string>
#include <vector>

#include "platform/console/terminal_backend.h"
#include "tools/reraz.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    qira::console::Console console(qira::console::make_terminal_backend());
    qira::tools::Reraz reraz(qira::tools::parse_reraz_args(args), console.rows(), console.cols());
    reraz.run(console);
    return 0;
}
