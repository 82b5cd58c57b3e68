// A verified package unpacked into the working folder with libarchive, entry
// by entry: regular files only, plain names the package may hold, a size
// cap. Every entry is checked before anything is written; each file goes to
// a work name and is renamed into place only when all were written, so a
// refused or broken package leaves the folder as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/updater/packages.h"

namespace qira::updater {

struct Unpacked {
    bool ok = false;
    std::string reason;               // why not, in Italian
    std::vector<std::string> files;   // the names written
};

inline constexpr size_t kMaxMemberBytes = size_t{64} << 20;

Unpacked unpack(const Package& package, const std::filesystem::path& zip, const std::filesystem::path& folder);

}  // namespace qira::updater
