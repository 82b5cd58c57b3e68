// A package file already at hand (the download folder, a diskette) installed
// in a folder: known by its name among the packages, read once, verified by
// the signature beside it, refused when older than the one installed, then
// unpacked from the very bytes verified.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "launcher/updater/packages.h"
#include "launcher/updater/unpack.h"

namespace qira::updater {

struct Installed {
    bool ok = false;
    std::string message;  // "<caption>: installato (n file)" or why not, in Italian
};

Installed install_file(const std::filesystem::path& zip, const std::filesystem::path& folder,
                       const std::filesystem::path& public_key, const Switching& switching);

// The package's bytes and signature checked (see signature.h) and unpacked:
// the installed date of the folder's ULTPAC.DAT then moves to the package's.
// The reason in Italian, empty on success; the names written in `files`.
std::string install_bytes(const Package& package, std::string_view bytes, std::string_view signature,
                          const std::filesystem::path& folder, const std::filesystem::path& public_key,
                          const Switching& switching, size_t& files);

// Where the installed packages' dates are kept.
inline std::filesystem::path installed_dates_file(const std::filesystem::path& folder) {
    return folder / "ULTPAC.DAT";
}

}  // namespace qira::updater
