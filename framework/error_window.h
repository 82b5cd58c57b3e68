// The error window of the programs that trap run-time errors, and the trace
// of the routine last entered that it shows.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/field_editor.h"
#include "framework/screen_state.h"
#include "framework/terminal_config.h"

namespace qira::framework {

// Every routine records itself here on entry: the name of the last routine
// entered and the number of the last numbered one.
struct RoutineTrace {
    std::string name;
    int number = 0;

    void enter(std::string_view routine) { name = routine; }
    void enter(int numbered) {
        number = numbered;
        name = std::to_string(numbered);
    }
};

// What the window says about a failure.
struct ErrorReport {
    int error_number = 0;  // the run-time error number: 76 is a missing folder
    std::string text;      // the error text, in Italian
    std::filesystem::path missing_folder;  // the folder to offer, with error 76
};

constexpr int kPathNotFound = 76;

// The report of the exception in flight: a data file's failure (the folder
// it misses, when missing), a file-system failure whose folder is missing,
// or any other error.
ErrorReport error_report(const std::exception& error);

enum class ErrorChoice {
    folder_created,  // the missing folder now exists: the failed step may run again
    leave,           // the program leaves through its exit routine
};

// ERRORTRA: beeps and shows the window with the error number, the routine
// trace and the error text. For a missing folder it asks "Vuoi crearla
// [S/N]: " and creates the folder on "S"; any other answer, a folder that
// cannot be created and any other error (after a key) leave.
ErrorChoice ERRORTRA(ScreenState& screen, FieldEditor& field, const ColourScheme& colours,
                     const RoutineTrace& trace, const ErrorReport& report);

}  // namespace qira::framework
