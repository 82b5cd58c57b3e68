// sheetmaker [-FILE | proposed-name [filter-description [pattern]]]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "platform/console/terminal_backend.h"
#include "platform/dialog/file_dialog.h"
#include "platform/outside/outside.h"
#include "platform/paths/paths.h"
#include "tools/sheetmaker.h"

namespace {

// Turns one CSV file into a spreadsheet and opens it. The input path comes either straight from a
// dash argument or from a file dialog, and both ways meet in one optional path. An empty path ends
// the run quietly; otherwise writing comes before opening, and only a failed write or an exception
// gives status 1.
constexpr qira::framework::Usage kUsage{
    "Uso: sheetmaker [-FILE | nome [descrizione [schema]]]\n"
    "Converte un file CSV nel foglio di calcolo LISTA.xml e lo apre.\n"
    "  -FILE         il file CSV da convertire, senza la finestra di scelta\n"
    "  nome          il nome proposto nella finestra di scelta (. se non dato)\n"
    "  descrizione   la descrizione dei file mostrati (*.* se non data)\n"
    "  schema        lo schema dei file mostrati (*.* se non dato)\n"
    "Legge il file CSV; scrive LISTA.xml nella cartella di lavoro.\n",
    0, 3};

// The console lives only as long as this call, so it is gone before the conversion starts and
// before messages go to stderr.
std::optional<std::filesystem::path> ask_for_file(const qira::tools::SheetmakerArgs& args) {
    qira::console::Console console(qira::console::make_terminal_backend());
    qira::dialog::FileDialogOptions options;
    options.title = std::string(qira::tools::kSheetDialogTitle);
    options.filter_description = args.filter_description;
    options.pattern = args.pattern;
    options.proposed_name = args.file;
    return qira::dialog::open_file_dialog(console, options);
}

}  // namespace

int main(int argc, char** argv) try {
    using namespace qira;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::optional<int> answered = framework::answer_command_line(arguments, kUsage)) return *answered;
    const tools::SheetmakerArgs args = tools::parse_sheetmaker_args(arguments);
    std::optional<std::filesystem::path> input;
    // With "-dati.csv" the dash is cut and "dati.csv" is resolved without a dialog. A lone "-"
    // leaves `input` empty, so the program ends below with status 0.
    if (args.file.starts_with('-')) {
        if (args.file.size() > 1) input = paths::resolve(args.file.substr(1));
    } else {
        input = ask_for_file(args);
    }
    if (!input) return 0;  // no file chosen: nothing to convert or open

    std::string message;
    if (!tools::write_spreadsheet(*input, std::string(tools::kSheetFile), message)) {
        std::fprintf(stderr, "sheetmaker: %s\n", message.c_str());
        return 1;
    }
    const process::Outcome opened = outside::open_document(tools::kSheetFile);
    if (!opened.ok) {
        // The sheet is the job and it is written: where it is, is said.
        std::error_code ec;
        // The error_code form does not throw when the path cannot be made absolute, which would
        // otherwise reach the handler and return 1 although the sheet is written.
        const std::filesystem::path written = std::filesystem::absolute(tools::kSheetFile, ec);
        std::fprintf(stderr, "sheetmaker: %s\nsheetmaker: il foglio e' stato scritto in %s\n", opened.message.c_str(),
                     written.c_str());
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "sheetmaker: %s\n", e.what());
    return 1;
}
