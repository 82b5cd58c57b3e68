// An archive unpacked into a folder with libarchive, entry by entry: regular
// files only, plain names (no folder, no "..", no drive, no backslash) that
// the caller allows, a size cap. Every entry is checked before anything is
// written; each file goes to a work name and is renamed into place only
// when all were written, so a refused or broken archive leaves the folder
// as it was. A package is all or nothing; a restore takes what it may and
// names what it refused.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/updater/packages.h"

namespace qira::updater {

struct Unpacked {
    bool ok = false;
    std::string reason;                 // why not, in Italian
    std::vector<std::string> files;     // the names written
    std::vector<std::string> refused;   // "<name>: <why>" of the entries left out
};

inline constexpr size_t kMaxMemberBytes = size_t{64} << 20;

struct UnpackRule {
    std::function<bool(std::string_view name)> allowed;
    bool all_or_nothing = true;  // one refused entry refuses the archive
};

Unpacked unpack_archive(const std::filesystem::path& zip, const std::filesystem::path& folder,
                        const UnpackRule& rule);

// A package: all or nothing, only the members it may hold.
Unpacked unpack(const Package& package, const std::filesystem::path& zip, const std::filesystem::path& folder);

}  // namespace qira::updater
