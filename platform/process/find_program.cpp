/*
 * Finds the executable for a program name by trying an ordered list of folders and taking the
 * first that holds a runnable file. One search stays within the suite's own folders; the other
 * goes on to PATH, so a suite program hides a system one of the same name.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/paths/suite_files.h"
#include "platform/process/process.h"

namespace fs = std::filesystem;

namespace qira::process {

namespace {

bool is_executable(const fs::path& p) {
    struct stat st;
    // The regular-file test is needed because folders can pass X_OK too.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// The suite's own folders: beside the running executable, then $QIRA_BIN_DIR.
std::vector<fs::path> suite_folders() {
    std::vector<fs::path> folders;
    if (fs::path own = own_folder(); !own.empty()) folders.push_back(own);
    if (const char* bin = std::getenv("QIRA_BIN_DIR"); bin && *bin) folders.emplace_back(bin);
    return folders;
}

std::optional<fs::path> first_in(const std::vector<fs::path>& folders, std::string_view name) {
    for (const fs::path& folder : folders) {
        fs::path candidate = folder / std::string(name);
        if (is_executable(candidate)) return candidate;
    }
    return std::nullopt;
}

bool plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

fs::path own_folder() { return paths::own_folder(); }

std::string not_found_message(std::string_view name) {
    return "Programma non trovato: " + std::string(name);
}

std::optional<fs::path> find_suite_program(std::string_view name) {
    if (!plain_name(name)) return std::nullopt;
    return first_in(suite_folders(), name);
}

std::optional<fs::path> find_program(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // A name with a slash is taken as a path and tested as it stands, with no search.
    if (name.find('/') != std::string_view::npos) {
        if (is_executable(fs::path(name))) return fs::path(name);
        return std::nullopt;
    }
    std::vector<fs::path> folders = suite_folders();
    const char* env_path = std::getenv("PATH");
    // The fixed list serves only when PATH is unset; a PATH set to nothing adds no folders.
    const std::string_view search = env_path ? env_path : "/usr/local/bin:/usr/bin:/bin";
    for (size_t start = 0; start <= search.size();) {
        size_t end = search.find(':', start);
        if (end == std::string_view::npos) end = search.size();
        // Empty parts are skipped: "/a::/b" adds /a, passes over the gap at 3, adds /b, and stops
        // with start at 7, past the size of 6.
        if (end > start) folders.emplace_back(std::string(search.substr(start, end - start)));
        start = end + 1;
    }
    return first_in(folders, name);
}

}  // namespace qira::process
