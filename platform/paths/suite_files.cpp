/*
 * Decides which copy of a delivered file to open: the one in the working or given folder if it
 * holds data, else the one in the suite's data folder. That folder comes from the environment,
 * read afresh on each call, or from the location of the running executable, found once and kept.
 */
#include "platform/paths/suite_files.h"

#include <cstdlib>
#include <system_error>

#include "platform/paths/paths.h"

namespace fs = std::filesystem;

namespace qira::paths {

namespace {

bool holds_data(const fs::path& p) {
    std::error_code ec;
    // On error file_size returns the largest uintmax_t, which passes the > 0 test, so ec must be
    // checked last.
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0 && !ec;
}

bool bare(std::string_view name) {
    // The colon counts as a folder mark, so "A:FILE" is not bare and never falls back to the
    // suite's copy.
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

fs::path own_folder() {
    // The program's file does not move while it runs.
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return folder;
}

fs::path suite_data_folder() {
    if (const char* set = std::getenv("QIRA_DATA_DIR"); set && *set) return set;
    const fs::path own = own_folder();
    return own.empty() ? fs::path() : own.parent_path() / "share" / "qira";
}

bool in_suite_data_folder(const fs::path& path) {
    // As delivered_file names it, folder and name: a file opened at start-up
    // costs no more than a comparison.
    if (!path.is_absolute()) return false;
    const fs::path folder = suite_data_folder();
    // Only the direct parent is compared, as text: a file in a subfolder does not match.
    return !folder.empty() && path.parent_path() == folder;
}

fs::path delivered_file(std::string_view name, const fs::path& folder) {
    const fs::path working = folder.empty() || map_windows_path(name).is_absolute()
                                 ? resolve(name)
                                 : resolve((folder / map_windows_path(name)).string());
    if (!bare(name) || holds_data(working)) return working;
    const fs::path suite_folder = suite_data_folder();
    if (suite_folder.empty()) return working;
    const fs::path suite = suite_folder / std::string(name);
    return holds_data(suite) ? suite : working;
}

}  // namespace qira::paths
