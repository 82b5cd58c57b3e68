/*
 * Hands documents, text files and print jobs to other programs as a program name and a list of
 * arguments. File names go through file_argument first; opening and printing then check that the
 * file exists, so a missing one is named before anything is started. Documents are opened without
 * waiting, while the editor and lp are waited for and their result returned. The command for
 * documents is the one state kept here, set by set_document_command and read by the shorter
 * open_document.
 */
#include "platform/outside/outside.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/paths/paths.h"

namespace fs = std::filesystem;

namespace qira::outside {

namespace {

// Compares word by word after splitting, so extra blanks and small letters do not matter: "cmd  /C
// start" is the default, "CMD /C START x" is not. Blank text counts as the default too.
bool is_default_command(std::string_view command) {
    const std::vector<std::string> words = split_command(command);
    if (words.empty()) return true;
    static const char* const expected[] = {"CMD", "/C", "START"};
    if (words.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        const std::string& w = words[i];
        const std::string_view e = expected[i];
        if (w.size() != e.size()) return false;
        for (size_t k = 0; k < w.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(w[k])) != e[k]) return false;
    }
    return true;
}

// "https://...", "mailto:..." and the like go to the viewer untouched.
bool is_url(std::string_view text) {
    // In "C:\X" the colon is at 1, too early for a scheme; in "mailto:a" it is at 6 and only
    // letters come before it. A path such as "a/b:c" fails on the slash.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;  // "C:" is a drive
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return std::isalpha(static_cast<unsigned char>(text[0]));
}

// The file as an argument: resolved like the suite's other names, and never
// taken for an option by the program that gets it.
std::string file_argument(std::string_view name) {
    std::string file = paths::resolve(name).string();
    // "-x.pdf" becomes "./-x.pdf", the same file.
    if (!file.empty() && file[0] == '-') file = "./" + file;
    return file;
}

process::Outcome missing_file(const std::string& file) {
    return {false, "File non trovato: " + file};
}

bool file_exists(const std::string& file) {
    std::error_code ec;
    // With the error code a folder that cannot be read gives false, where the other overload would
    // throw.
    return fs::exists(file, ec);
}

}  // namespace

process::Outcome open_document(std::string_view path_or_url, std::string_view settings_command) {
    std::string target;
    if (is_url(path_or_url)) {
        target = std::string(path_or_url);
    } else {
        target = file_argument(path_or_url);
        if (!file_exists(target)) return missing_file(target);
    }
    // Blank settings take the xdg-open branch, so the list has a first word for front() below.
    std::vector<std::string> command = is_default_command(settings_command)
                                           ? std::vector<std::string>{"xdg-open"}
                                           : split_command(settings_command);
    // Copied out before erase moves the remaining words down over it.
    const std::string program = command.front();
    command.erase(command.begin());
    command.push_back(target);
    return process::start_beside(program, command);
}

namespace {

std::string& program_document_command() {
    // Made at first use, so it is ready even for a call during the start-up of other statics.
    static std::string command(default_document_command);
    return command;
}

}  // namespace

void set_document_command(std::string command) { program_document_command() = std::move(command); }

process::Outcome open_document(std::string_view path_or_url) {
    return open_document(path_or_url, program_document_command());
}

process::Outcome edit_text_file(std::string_view file, const process::TerminalHooks& hooks) {
    std::vector<std::vector<std::string>> editors;
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        // A variable that is set but blank gives no words and is passed over like one not set.
        std::vector<std::string> command = split_command(value);
        if (!command.empty()) editors.push_back(std::move(command));
    }
    editors.push_back({"sensible-editor"});

    std::string tried;
    for (std::vector<std::string>& command : editors) {
        // Only an editor that is not found gives way to the next. One that runs and fails ends the
        // search, and its failure is returned.
        if (!process::find_program(command.front())) {
            tried += (tried.empty() ? "" : ", ") + command.front();
            continue;
        }
        const std::string program = command.front();
        command.erase(command.begin());
        command.push_back(file_argument(file));
        process::RunOptions options;
        options.hooks = hooks;
        const process::RunResult r = process::run_and_wait(program, command, options);
        return {r.ok(), r.message};
    }
    return {false, process::not_found_message(tried)};
}

process::Outcome print_file(std::string_view file, const std::vector<std::string>& lp_options) {
    const std::string target = file_argument(file);
    if (!file_exists(target)) return missing_file(target);
    std::vector<std::string> args = lp_options;
    args.push_back(target);
    process::RunOptions options;
    options.quiet = true;  // lp's "request id is ..." must not land on the screen
    const process::RunResult r = process::run_and_wait("lp", args, options);
    if (r.ok()) return {true, {}};
    std::string message = r.message;
    // Only the first line of lp's complaint is added; without a line end find gives npos and
    // substr takes it all.
    if (!r.error_output.empty()) message += ": " + r.error_output.substr(0, r.error_output.find('\n'));
    return {false, message};
}

bool printer_available() {
    if (!process::find_program("lpstat")) return false;
    process::RunOptions options;
    options.quiet = true;
    const process::RunResult r = process::run_and_wait("lpstat", {"-a"}, options);
    // Success alone is not enough: anything on the error output also counts as no printer.
    return r.ok() && r.error_output.empty();
}

}  // namespace qira::outside
