// RERAZ list-file title [result-suffix [font [size]]]
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console/terminal_backend.h"
#include "tools/reraz.h"

int main(int argc, char** argv) {
    const qira::tools::RerazArgs args = qira::tools::parse_reraz_args({argv + 1, argv + argc});
    try {
        qira::console::Console console(qira::console::make_terminal_backend());
        qira::tools::Reraz reraz(args, console.rows(), console.cols());
        reraz.run(console);
        return 0;
    } catch (const std::exception& e) {
        // Whatever failed, the caller must not read an older answer.
        std::ofstream(qira::tools::result_file_name(args.suffix), std::ios::trunc);
        std::fprintf(stderr, "RERAZ: %s\n", e.what());
        return 1;
    }
}
