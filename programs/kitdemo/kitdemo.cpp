/*
 * Asks for one line of text on the console and saves it, trimmed, to a file in the current folder.
 * That folder has to be entered before the program runs, because the file name is relative.
 */
#include "programs/kitdemo/kitdemo.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

#include "archives/record.h"

namespace qira::kitdemo {

namespace fs = std::filesystem;

KitDemo::KitDemo(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    main_menu.clear();  // the demo ends where it was started
}

int KitDemo::run_step(int) {
    notice("KITDEMO", "Prova del kit: un tasto per continuare");
    show(12, 2, "Nota:", 15, 1);
    if (edit(12, 8, -20, "") == framework::kExitEsc) return framework::kExitStep;
    std::ofstream out("KITDEMO.TXT");
    out << "nota=" << archives::trim(edited()) << "\n";
    // Closing flushes the buffer, so the stream test below also catches a write that fails only
    // then.
    out.close();
    notice("KITDEMO", out ? "Nota salvata in KITDEMO.TXT" : "Impossibile scrivere KITDEMO.TXT");
    return framework::kExitStep;
}

fs::path enter_scratch_folder(const std::string& folder) {
    fs::path path = folder;
    if (path.empty()) {
        std::string pattern = (fs::temp_directory_path() / "kitdemo-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so pattern holds the real folder name
        // afterwards.
        if (!::mkdtemp(pattern.data()))
            throw fs::filesystem_error("Impossibile creare la cartella di prova", pattern,
                                       std::error_code(errno, std::generic_category()));
        path = pattern;
    } else {
        fs::create_directories(path);
    }
    fs::current_path(path);
    return fs::current_path();
}

}  // namespace qira::kitdemo
