#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/process/process.h"

namespace fs = std::filesystem;

namespace qira::process {

namespace {

bool is_executable(const fs::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// Folder of the running executable: the suite's programs are built and
// installed side by side.
fs::path own_folder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::string not_found_message(std::string_view name) {
    return "Programma non trovato: " + std::string(name);
}

std::optional<fs::path> find_program(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        if (is_executable(fs::path(name))) return fs::path(name);
        return std::nullopt;
    }
    std::vector<fs::path> folders;
    if (fs::path own = own_folder(); !own.empty()) folders.push_back(own);
    if (const char* bin = std::getenv("QIRA_BIN_DIR"); bin && *bin) folders.emplace_back(bin);
    const char* env_path = std::getenv("PATH");
    const std::string_view search = env_path ? env_path : "/usr/local/bin:/usr/bin:/bin";
    for (size_t start = 0; start <= search.size();) {
        size_t end = search.find(':', start);
        if (end == std::string_view::npos) end = search.size();
        if (end > start) folders.emplace_back(std::string(search.substr(start, end - start)));
        start = end + 1;
    }
    for (const fs::path& folder : folders) {
        fs::path candidate = folder / std::string(name);
        if (is_executable(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace qira::process
