// addrbook: the address book. Arguments are taken and ignored: it always
// opens the primary book.
#include <string>
#include <vector>

#include "programs/addrbook/addrbook.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qira::framework::run_on_terminal([&](qira::console::Console& console) {
        return qira::addrbook::AddrBook(console, args).run();
    });
}
