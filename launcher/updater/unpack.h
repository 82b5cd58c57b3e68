// An archive unpacked into a folder with libarchive, from its bytes read
// once. Every entry is checked, its data read through, before anything is
// written: regular files only, each name once, plain names (no folder, no
// "..", no drive, no backslash) that the caller allows, a size cap, and a
// data file's size a whole number of its records. Then each file is written
// under a work name beside its target and all are switched in together
// under a journal (archives/file_switch.h), so that a refused, broken or
// interrupted unpack never leaves the folder half changed. A package is all
// or nothing; a restore passes over names it does not take, and names them.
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

// The journal of a switch and the suffix of its work names: the terminal's,
// so that two terminals never share them.
struct Switching {
    std::filesystem::path journal;  // in the folder unpacked into
    std::string suffix;
    std::function<void()> step;  // after each change of the folder
};

struct UnpackRule {
    std::function<bool(std::string_view name)> allowed;
    bool all_or_nothing = true;  // a name not allowed refuses the archive
    // The record length of the data file of a name, 0 for another file.
    std::function<size_t(std::string_view name)> record_length = [](std::string_view) { return size_t{0}; };
    bool keep_modes = false;  // the members' permissions, else the usual ones; dates are always kept
};

Unpacked unpack_archive(std::string_view zip, const std::filesystem::path& folder, const UnpackRule& rule,
                        const Switching& switching);

// A package: all or nothing, only the members it may hold.
Unpacked unpack(const Package& package, std::string_view zip, const std::filesystem::path& folder,
                const Switching& switching);

// The whole file, read once; false when it cannot be.
bool read_whole(const std::filesystem::path& file, std::string& bytes);

}  // namespace qira::updater
