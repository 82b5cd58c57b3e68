// A package file already at hand (the download folder, a diskette) installed
// in a folder: known by its name among the packages, verified by the
// signature beside it, then unpacked as the updater unpacks it.
#pragma once

#include <filesystem>
#include <string>

namespace qira::updater {

struct Installed {
    bool ok = false;
    std::string message;  // "<caption>: installato (n file)" or why not, in Italian
};

Installed install_file(const std::filesystem::path& zip, const std::filesystem::path& folder,
                       const std::filesystem::path& public_key);

}  // namespace qira::updater
