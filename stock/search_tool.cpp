/*
 * Runs RERAZ as a separate process on a list file and turns the first line of its answer file into
 * a key.
 */
#include "stock/search_tool.h"

#include <filesystem>
#include <vector>

#include "archives/numtext.h"
#include "stock/text_files.h"
#include "tools/reraz.h"

namespace qira::stock {

SearchChoice choose_from_list(std::string_view list_file, std::string_view title,
                              const process::TerminalHooks& terminal, std::string_view suffix) {
    SearchChoice choice;
    process::RunOptions options;
    options.hooks = terminal;
    std::vector<std::string> args = {std::string(list_file), std::string(title)};
    // An empty suffix is left out, so the tool gets two arguments instead of an empty third.
    if (!suffix.empty()) args.emplace_back(suffix);
    const std::string answer = tools::result_file_name(suffix);
    std::error_code ignored;
    std::filesystem::remove(answer, ignored);  // an answer left by a run that broke off is no choice
    const process::RunResult run = process::run_and_wait("RERAZ", args, options);
    if (!run.started) {
        choice.message = run.message;
        return choice;
    }
    const auto lines = read_lines(answer);
    std::filesystem::remove(answer, ignored);
    // Without an answer, or when its first line reads as 0, the key stays -1 and the message stays
    // empty.
    if (lines && !lines->empty()) {
        const long key = archives::whole((*lines)[0]);
        if (key != 0) choice.key = key;
    }
    return choice;
}

}  // namespace qira::stock
