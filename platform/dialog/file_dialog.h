// The file-open dialog: the folders and the files of one filter in a
// folder, a file-name box, "Apri" and "Annulla". Only a file that exists
// can be chosen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/console/console.h"

namespace qira::dialog {

struct FileDialogOptions {
    std::string title;
    std::filesystem::path folder = ".";
    std::string filter_description = "*.*";
    // Patterns separated by ";", matched without regard to case; "*.*"
    // matches every name, as on the system the files come from.
    std::string pattern = "*.*";
    std::string proposed_name;
};

// The chosen file; none when the dialog was cancelled or closed.
std::optional<std::filesystem::path> open_file_dialog(console::Console& console,
                                                      const FileDialogOptions& options);

// Whether a file name matches the filter's patterns.
bool matches_pattern(const std::string& name, const std::string& patterns);

}  // namespace qira::dialog
