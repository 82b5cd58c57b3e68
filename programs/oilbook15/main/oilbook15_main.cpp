#include <string>
#include <vector>

#include "programs/oilbook15/oilbook15.h"

// oilbook15: the oil register in the working folder.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qira::framework::run_on_terminal(
        [&](qira::console::Console& console) { return qira::oilbook15::OilBook15(console, args).run(); });
}
