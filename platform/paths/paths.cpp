#include "platform/paths/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace qira::paths {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool has_drive(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// Appends the parts of a Windows name between separators; empty parts
// (doubled or trailing backslashes) add nothing.
fs::path append_parts(fs::path base, std::string_view rest) {
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = start;
        while (end < rest.size() && !is_separator(rest[end])) ++end;
        if (end > start) base /= std::string(rest.substr(start, end - start));
        start = end + 1;
    }
    return base;
}

fs::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The entry of `folder` whose name differs from `wanted` only in case; the
// first in name order when there are several. Empty when there is none.
fs::path case_variant(const fs::path& folder, const std::string& wanted) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    std::string best;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (same_ignoring_case(name, wanted) && (best.empty() || name < best)) best = std::move(name);
    }
    return best.empty() ? fs::path() : folder / best;
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

fs::path root() {
    fs::path r;
    if (const char* env = std::getenv("QIRA_ROOT"); env && *env)
        r = env;
    else
        r = home_folder() / "qira";
    // Absolute, so that a program started from another folder finds the same root.
    std::error_code ec;
    fs::path absolute = fs::absolute(r, ec);
    return ec ? r : absolute;
}

fs::path map_windows_path(std::string_view name) {
    if (name.empty()) return {};
    if (name[0] == '/') return fs::path(name);
    if (has_drive(name)) {
        const std::string drive(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
        return append_parts(root() / drive, name.substr(2));
    }
    // "\QIRA" is the root of the current drive, which for the suite is C:.
    if (name[0] == '\\') return append_parts(root() / "C", name);
    // A bare file name (nearly every data file) is its own path.
    if (std::none_of(name.begin(), name.end(), is_separator)) return fs::path(name);
    return append_parts(fs::path(), name);
}

fs::path resolve(std::string_view name) {
    const fs::path mapped = map_windows_path(name);
    if (mapped.empty() || present(mapped)) return mapped;
    // Walk the name part by part; a part that is missing as written is
    // looked up in its folder ignoring case. From the first part found in
    // neither form the rest is kept as written.
    fs::path found;
    auto part = mapped.begin();
    for (; part != mapped.end(); ++part) {
        fs::path exact = found / *part;
        if (present(exact)) {
            found = std::move(exact);
            continue;
        }
        fs::path variant = case_variant(found, part->string());
        if (variant.empty()) break;
        found = std::move(variant);
    }
    for (; part != mapped.end(); ++part) found /= *part;
    return found;
}

bool make_folders(const fs::path& folder, std::string* message) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return true;
    if (message) *message = "Impossibile creare la cartella " + folder.string() + ": " + ec.message();
    return false;
}

}  // namespace qira::paths
