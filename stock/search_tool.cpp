#include "stock/search_tool.h"

#include <filesystem>

#include "archives/numtext.h"
#include "stock/text_files.h"

namespace qira::stock {

SearchChoice choose_from_list(std::string_view list_file, std::string_view title,
                              const process::TerminalHooks& terminal) {
    SearchChoice choice;
    process::RunOptions options;
    options.hooks = terminal;
    const process::RunResult run =
        process::run_and_wait("RERAZ", {std::string(list_file), std::string(title)}, options);
    if (!run.started) {
        choice.message = run.message;
        return choice;
    }
    const auto lines = read_lines("SELEZ");
    std::error_code ignored;
    std::filesystem::remove("SELEZ", ignored);
    if (lines && !lines->empty()) {
        const long key = archives::whole((*lines)[0]);
        if (key != 0) choice.key = key;
    }
    return choice;
}

}  // namespace qira::stock
