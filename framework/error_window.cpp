#include "framework/error_window.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "archives/datafile.h"
#include "framework/windows.h"
#include "platform/paths/paths.h"

namespace qira::framework {

namespace {

namespace fs = std::filesystem;
using console::make_attr;

// The run-time error numbers the window shows for a system error.
int error_number_of(int system_error) {
    switch (system_error) {
        case ENOENT: return 53;  // file not found
        case EACCES:
        case EPERM:
        case EROFS: return 70;   // permission denied
        case ENOSPC: return 61;  // disk full
        case EIO: return 57;     // device error
        default: return 75;      // path/file access error
    }
}
constexpr int kInternalError = 51;

// The folder a file-system operation missed: the first of its paths whose
// parent folder does not exist.
fs::path missing_parent(const fs::filesystem_error& e) {
    for (const fs::path* p : {&e.path2(), &e.path1()}) {
        fs::path parent = p->parent_path();
        std::error_code ignored;
        if (!parent.empty() && !fs::exists(parent, ignored)) return parent;
    }
    return {};
}

// The text's room in the window: columns 22 to 59.
constexpr int kTextColumn = 22;
constexpr int kTextWidth = 38;

void write_rows(ScreenBuffer& s, int first_row, const std::vector<std::string>& lines, console::Attr colour) {
    for (size_t i = 0; i < lines.size(); ++i) s.write(first_row + static_cast<int>(i), kTextColumn, lines[i], colour);
}

// At least two rows for a text; what the screen has no room for is left out.
int rows_for(const std::vector<std::string>& lines) { return std::max<int>(2, static_cast<int>(lines.size())); }

}  // namespace

ErrorReport error_report(const std::exception& error) {
    ErrorReport report;
    report.text = error.what();
    if (const auto* data = dynamic_cast<const archives::DataFileError*>(&error)) {
        if (data->missing_folder()) {
            report.error_number = kPathNotFound;
            report.missing_folder = data->path().parent_path();
        } else {
            report.error_number = error_number_of(data->error_number());
        }
    } else if (const auto* file = dynamic_cast<const fs::filesystem_error*>(&error)) {
        fs::path folder;
        if (file->code() == std::errc::no_such_file_or_directory) folder = missing_parent(*file);
        if (!folder.empty()) {
            report.error_number = kPathNotFound;
            report.missing_folder = std::move(folder);
        } else {
            report.error_number = error_number_of(file->code().value());
        }
    } else if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        report.error_number = error_number_of(system->code().value());
    } else {
        report.error_number = kInternalError;
    }
    return report;
}

ErrorChoice ERRORTRA(ScreenState& screen, FieldEditor& field, const ColourScheme& colours,
                     const RoutineTrace& trace, const ErrorReport& report) {
    console::Console& console = screen.console;
    console.beep();
    const int back = colours.error_background();
    ScreenBuffer& s = screen.screen();
    // Rows 13 on hold the error text (a single row of it on 14), then the
    // separator, then the missing folder and the question: the window is as
    // tall as its text (rows 10 to 20 at the least), so nothing runs over
    // the frame.
    std::vector<std::string> error_lines = fit_lines(report.text, kTextWidth);
    const bool missing = report.error_number == kPathNotFound;
    std::vector<std::string> folder_lines;
    if (missing) folder_lines = fit_lines("La Cartella " + report.missing_folder.string() + " non esiste.", kTextWidth);
    const auto at_most = [](std::vector<std::string>& lines, int count) {
        if (static_cast<int>(lines.size()) > count) lines.resize(static_cast<size_t>(std::max(1, count)));
    };
    at_most(error_lines, s.rows() - 18);
    const int separator = 13 + rows_for(error_lines);
    at_most(folder_lines, s.rows() - separator - 3);
    const int question = separator + 2 + (missing ? rows_for(folder_lines) : 2);

    WindowDescriptor window = alert_window(10, 20, std::max(20, question + 1), 61, back);
    window.title_position = 3;
    window.shadow_colour = make_attr(8, 0);
    SavedScreen saved = FINAPRI(s, window, "ERROR Message");

    const console::Attr text = make_attr(1, 12);
    s.write(11, 22, "Errore: " + std::to_string(report.error_number), text);
    s.write(12, 22, "Linea : " + std::to_string(trace.number) + " " + trace.name.substr(0, 8), text);
    write_rows(s, error_lines.size() == 1 ? 14 : 13, error_lines, text);
    s.write(separator, 21, std::string(40, static_cast<char>(196)), make_attr(14, 12));
    const console::Attr defaults = default_colour(screen, field);

    bool created = false;
    if (missing) {
        write_rows(s, separator + 2, folder_lines, text);
        s.write(question, 22, "            Vuoi crearla [S/N]: ", text);
        console.set_cursor(question, 54);
        field.width = -1;
        field.initial_text.clear();
        field.upper_case = 1;
        r20000(screen, field);
        if (field.result == "S" && field.exit_code != kExitEsc) {
            std::string why;
            created = paths::make_folders(report.missing_folder, &why);
            if (!created) {
                // Never leave as if it had worked: say why, whole, and wait.
                message_box(console, alert_window(question - 2, 20, question + 2, 61, back), "ERRORE", why);
            }
        }
    } else {
        screen.colour = defaults;
        wait_for_key(console);
    }
    FINCHIU(s, std::move(saved));
    screen.colour = defaults;
    return created ? ErrorChoice::folder_created : ErrorChoice::leave;
}

}  // namespace qira::framework
