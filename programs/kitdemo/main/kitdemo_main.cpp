#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "programs/kitdemo/kitdemo.h"

// kitdemo [folder]: works in `folder`, or in a new scratch folder.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path folder;
    try {
        folder = qira::kitdemo::enter_scratch_folder(args.empty() ? std::string() : args.front());
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "Errore: " << error.what() << '\n';
        return 1;
    }
    const int status = qira::framework::run_on_terminal(
        [&](qira::console::Console& console) { return qira::kitdemo::KitDemo(console, args).run(); });
    std::cout << "Cartella di prova: " << folder.string() << '\n';
    return status;
}
